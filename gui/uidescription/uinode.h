#pragma once
// One element of a parsed description: its name, attributes, child elements and text
// (the base64 data of embedded bitmaps).

#include <memory>
#include <string>
#include <vector>

#include "gui/lib/sharedpointer.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

struct UINode
{
    explicit UINode(std::string elementName) : name(std::move(elementName)), attributes(owned(new UIAttributes)) {}

    // The first child element called `childName`, or null.
    UINode* child(const std::string& childName) const
    {
        for (const auto& c : children)
            if (c->name == childName)
                return c.get();
        return nullptr;
    }
    // The first child element called `childName` whose "name" attribute is `nameValue`.
    UINode* namedChild(const std::string& childName, const std::string& nameValue) const
    {
        for (const auto& c : children) {
            const std::string* value = c->attributes->getAttributeValue("name");
            if (c->name == childName && value && *value == nameValue)
                return c.get();
        }
        return nullptr;
    }
    UINode* addChild(const std::string& childName)
    {
        children.push_back(std::make_unique<UINode>(childName));
        return children.back().get();
    }

    std::string name;
    SharedPointer<UIAttributes> attributes;
    std::vector<std::unique_ptr<UINode>> children;
    std::string data;
};

// Parses UTF-8 XML into a node tree; null on any XML error.
std::unique_ptr<UINode> parseUINodes(const char* xml, std::size_t size);
// Writes the tree as UTF-8 XML with tab indentation; `withData` keeps element text (the
// embedded bitmap data), otherwise elements named "data" are left out.
std::string writeUINodes(const UINode& root, bool withData);

} // namespace VSTGUI
