#pragma once
// Builds views of a description's classes and applies element attributes to them. Each
// class has a creator that knows its own attributes; applying walks the creators from the
// base class down to the element's class, then sets a control's listener and, last of
// all, its tag (so whatever binding the tag brings sees the finished control).

#include <map>
#include <memory>
#include <string>

#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IViewCreator
{
public:
    virtual ~IViewCreator() = default;
    virtual const char* getViewName() const = 0;
    // The creator of the base class, or "" for the root.
    virtual const char* getBaseViewName() const = 0;
    // A new view of this class with default settings, or null for classes that are not
    // built on their own.
    virtual CView* create(const UIAttributes& attributes, const IUIDescription* description) const = 0;
    // Applies this class's own attributes (views of other classes are left alone).
    virtual void apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const = 0;
};

class UIViewFactory
{
public:
    UIViewFactory() = default;
    UIViewFactory(const UIViewFactory&) = delete;
    UIViewFactory& operator=(const UIViewFactory&) = delete;

    // The factory with every creator of this layer.
    static const UIViewFactory& builtIn();

    void registerCreator(std::unique_ptr<IViewCreator> creator);
    const IViewCreator* find(const std::string& className) const;

    // A view of the element's "class" (a container when it names none) with the element's
    // attributes applied; null for unknown classes.
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) const;
    // Applies the attributes through the creators of the element's "class"; false when the
    // element names no known class.
    bool applyAttributeValues(CView* view, const UIAttributes& attributes, const IUIDescription* description) const;

private:
    bool applyChain(CView* view, const std::string& className, const UIAttributes& attributes,
                    const IUIDescription* description) const;

    std::map<std::string, std::unique_ptr<IViewCreator>> creators;
};

} // namespace VSTGUI
