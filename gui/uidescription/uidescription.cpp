/*
 * Loads a description document from a module resource or a file, keeps it as a UINode tree and
 * builds view trees from its template elements. createView pushes the caller's controller on a
 * stack and hands the template to createViewFromNode. That function merges template and element
 * attributes, lets the current controller create or verify each view, falls back to the view
 * factory, and recurses into child elements. Sub-controllers stay on the stack for their element's
 * subtree, so tag, listener and creator queries consult the innermost one. The same tree serves
 * custom attribute sets and is written back by save.
 */
#include "gui/uidescription/uidescription.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cfontdesc.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cviewcontainer.h"
#include "gui/uidescription/icontroller.h"
#include "gui/uidescription/uinode.h"
#include "gui/uidescription/uiviewfactory.h"
#include "platform/resources.h"

namespace VSTGUI {

namespace {
constexpr const char* kRootName = "vstgui-ui-description";

// Reference-counted controllers are released with forget; any other is deleted.
void destroyController(IController* controller)
{
    if (auto* counted = dynamic_cast<IReference*>(controller))
        counted->forget();
    else
        delete controller;
}

// Pops what it pushed when the scope ends, whatever path leaves it.
template <typename T>
class ScopedPush
{
public:
    // Pushing in the constructor and popping in the destructor keeps the controller and template
    // stacks balanced on every return path of createViewFromNode.
    ScopedPush(std::vector<T>& stack, T item) : stack(stack) { stack.push_back(item); }
    ~ScopedPush() { stack.pop_back(); }
    ScopedPush(const ScopedPush&) = delete;
    ScopedPush& operator=(const ScopedPush&) = delete;

private:
    std::vector<T>& stack;
};

bool readSource(const CResourceDescription& source, std::string& text)
{
    // A module resource of that name takes precedence. Only when none exists is the name opened as
    // a file path, read in binary so the text arrives unchanged.
    if (const auto resource = platform::findResource(source.name())) {
        text.assign(resource.text());
        return true;
    }
    std::ifstream file(source.name(), std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}
} // namespace

// A null factory selects the built-in one, so factory is never null.
UIDescription::UIDescription(const CResourceDescription& xmlFile, const UIViewFactory* viewFactory)
    : source(xmlFile), factory(viewFactory ? viewFactory : &UIViewFactory::builtIn())
{
}

UIDescription::~UIDescription() = default;

bool UIDescription::parse()
{
    std::string text;
    if (!readSource(source, text))
        return false;
    auto parsed = parseUINodes(text.data(), text.size());
    // On any failure the previous tree and caches stay as they were.
    if (!parsed || parsed->name != kRootName)
        return false;
    root = std::move(parsed);
    // The caches hold resources built from the old tree, so they are dropped once the new one is
    // in place.
    bitmapCache.clear();
    fontCache.clear();
    gradientCache.clear();
    return true;
}

const UINode* UIDescription::section(const char* name) const
{
    return root ? root->child(name) : nullptr;
}

const UINode* UIDescription::findTemplate(const std::string& name) const
{
    return root ? root->namedChild("template", name) : nullptr;
}

std::vector<std::string> UIDescription::getTemplateNames() const
{
    std::vector<std::string> names;
    if (root)
        for (const auto& child : root->children)
            if (const std::string* name = child->attributes->getAttributeValue("name"); name && child->name == "template")
                names.push_back(*name);
    return names;
}

const UIAttributes* UIDescription::getViewAttributes(UTF8StringPtr name) const
{
    const UINode* node = name ? findTemplate(name) : nullptr;
    return node ? node->attributes.get() : nullptr;
}

CView* UIDescription::createView(UTF8StringPtr name, IController* controller) const
{
    const UINode* node = name ? findTemplate(name) : nullptr;
    if (!node)
        return nullptr;
    // The controller is current only while this tree is built. A null controller is pushed too,
    // which makes getController answer null for the whole build.
    ScopedPush<IController*> scope(controllers, controller);
    return createViewFromNode(*node);
}

CView* UIDescription::createViewFromNode(const UINode& node) const
{
    // An element may name a template: it is built from the template's attributes and
    // children, its own attributes taking precedence.
    const UINode* templateNode = nullptr;
    if (const std::string* templateName = node.attributes->getAttributeValue("template"))
        templateNode = findTemplate(*templateName);
    // templateRoot is the template being expanded: the one this element refers to or, when the
    // element is itself a template element, the element. Plain views leave it null and skip the
    // cycle check.
    const UINode* templateRoot = templateNode ? templateNode : (node.name == "template" ? &node : nullptr);
    // A template that includes itself, directly or through others, would never end.
    if (templateRoot &&
        std::find(templatesInProgress.begin(), templatesInProgress.end(), templateRoot) != templatesInProgress.end())
        return nullptr;
    ScopedPush<const UINode*> inProgress(templatesInProgress, templateRoot);

    UIAttributes attributes;
    // Template attributes go in first, without their "name", and the element's own, without
    // "template", overwrite them in place. Example: template size "100, 20" and element size "50,
    // 20" give "50, 20" at the template's position.
    if (templateNode)
        for (const auto& [name, value] : *templateNode->attributes)
            if (name != "name")
                attributes.setAttribute(name, value);
    for (const auto& [name, value] : *node.attributes)
        if (name != "template")
            attributes.setAttribute(name, value);

    IController* subController = nullptr;
    // The sub-controller is requested from the controller current before it. It then becomes
    // current for this element's own creation, verification and children.
    if (const std::string* sub = attributes.getAttributeValue("sub-controller"); sub && !sub->empty())
        if (IController* parent = getController())
            subController = parent->createSubController(sub->c_str(), this);
    std::unique_ptr<ScopedPush<IController*>> subScope;
    if (subController)
        subScope = std::make_unique<ScopedPush<IController*>>(controllers, subController);

    IController* controller = getController();
    // A controller-made view still gets the merged attributes applied by the factory; otherwise
    // the factory builds the view from them.
    CView* view = controller ? controller->createView(attributes, this) : nullptr;
    if (view)
        factory->applyAttributeValues(view, attributes, this);
    else
        view = factory->createView(attributes, this);

    if (view) {
        if (CViewContainer* container = view->asViewContainer()) {
            // Only "view" and "template" child elements become views. Children that cannot be
            // built are skipped rather than failing the parent.
            auto addChildrenOf = [&](const UINode& parent) {
                for (const auto& child : parent.children)
                    if (child->name == "view" || child->name == "template")
                        if (CView* childView = createViewFromNode(*child))
                            container->addView(childView);
            };
            // The template's children come first, then those written inside the referring element.
            if (templateNode)
                addChildrenOf(*templateNode);
            addChildrenOf(node);
        }
        if (controller) {
            // Verification runs after the subtree exists; a null answer drops the loader's
            // reference and the element yields null.
            CView* verified = controller->verifyView(view, attributes, this);
            if (!verified)
                view->forget();
            view = verified;
        }
    }
    // The sub-controller leaves the stack before the view takes it, so siblings see the parent
    // controller again.
    subScope.reset();
    // A built view takes over the sub-controller; when nothing was built it is destroyed here,
    // because nothing else holds it.
    if (subController) {
        if (view)
            view->setSubController(subController);
        else
            destroyController(subController);
    }
    return view;
}

UINode* UIDescription::customSection(bool create)
{
    if (!root)
        return nullptr;
    if (UINode* custom = root->child("custom"))
        return custom;
    // With create, a "custom" element is appended to the root, and a later save writes it out.
    return create ? root->addChild("custom") : nullptr;
}

UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name, bool create)
{
    if (!name)
        return nullptr;
    UINode* custom = customSection(create);
    if (!custom)
        return nullptr;
    if (UINode* set = custom->namedChild("attributes", name))
        return set->attributes;
    if (!create)
        return nullptr;
    UINode* set = custom->addChild("attributes");
    // The new set gets its name attribute so later namedChild lookups find it.
    set->attributes->setAttribute("name", name);
    return set->attributes;
}

const UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name) const
{
    const UINode* custom = section("custom");
    const UINode* set = custom && name ? custom->namedChild("attributes", name) : nullptr;
    return set ? set->attributes.get() : nullptr;
}

bool UIDescription::save(UTF8StringPtr filename, int32_t flags)
{
    if (!root || !filename)
        return false;
    // Without kWriteImagesIntoUIDescFile the "data" elements are left out; no other flag is
    // examined.
    const std::string xml = writeUINodes(*root, (flags & kWriteImagesIntoUIDescFile) != 0);
    std::ofstream file(filename, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    // Answers whether the stream is still good after the write.
    return static_cast<bool>(file);
}

int32_t UIDescription::getTagForName(UTF8StringPtr name) const
{
    int32_t tag = -1;
    const UINode* tags = section("control-tags");
    if (const UINode* node = tags && name ? tags->namedChild("control-tag", name) : nullptr) {
        if (const std::string* value = node->attributes->getAttributeValue("tag")) {
            // A "0x" or "0X" prefix selects base 16, which strtol accepts with the prefix: "0x10"
            // gives 16 and "42" gives 42.
            const bool hex = value->rfind("0x", 0) == 0 || value->rfind("0X", 0) == 0;
            char* end = nullptr;
            const long parsed = std::strtol(value->c_str(), &end, hex ? 16 : 10);
            // Unparseable or out-of-range text leaves the tag at -1.
            if (end != value->c_str() && parsed >= INT32_MIN && parsed <= INT32_MAX)
                tag = static_cast<int32_t>(parsed);
        }
    }
    // The current controller has the last word, also for names the description does not list,
    // which it receives as -1.
    if (IController* controller = getController())
        tag = controller->getTagForName(name, tag);
    return tag;
}

IControlListener* UIDescription::getControlListener(UTF8StringPtr name) const
{
    IController* controller = getController();
    return controller ? controller->getControlListener(name) : nullptr;
}

IController* UIDescription::getController() const
{
    return controllers.empty() ? nullptr : controllers.back();
}

} // namespace VSTGUI
