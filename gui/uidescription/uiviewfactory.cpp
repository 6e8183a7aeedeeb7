/*
 * Keeps a map from class name to IViewCreator and uses it to build views and apply attributes.
 * createView finds the creator of the element's class, lets it create the view, and then
 * applyChain applies attributes along the class's base chain. applyChain runs the creators from
 * the base class down and then wires a control's listener and tag from "control-tag".
 */
#include "gui/uidescription/uiviewfactory.h"

#include <vector>

#include "gui/lib/controls/ccontrol.h"
#include "gui/uidescription/creators/viewcreators.h"
#include "gui/uidescription/iuidescription.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

namespace {
const char* kDefaultClass = "CViewContainer";

std::string classOf(const UIAttributes& attributes)
{
    const std::string* name = attributes.getAttributeValue("class");
    // A missing or empty "class" attribute falls back to kDefaultClass.
    return name && !name->empty() ? *name : kDefaultClass;
}
} // namespace

const UIViewFactory& UIViewFactory::builtIn()
{
    // Function-local statics are initialised once, thread-safely, so the creators are added on the
    // first call only.
    static UIViewFactory factory;
    static const bool filled = [] {
        addContainerCreators(factory);
        addControlCreators(factory);
        addKnobAndButtonCreators(factory);
        addTextButtonCreators(factory);
        addSliderAndMeterCreators(factory);
        return true;
    }();
    (void)filled;
    return factory;
}

void UIViewFactory::registerCreator(std::unique_ptr<IViewCreator> creator)
{
    if (creator)
        creators[creator->getViewName()] = std::move(creator);
}

const IViewCreator* UIViewFactory::find(const std::string& className) const
{
    auto found = creators.find(className);
    return found == creators.end() ? nullptr : found->second.get();
}

CView* UIViewFactory::createView(const UIAttributes& attributes, const IUIDescription* description) const
{
    const IViewCreator* creator = find(classOf(attributes));
    CView* view = creator ? creator->create(attributes, description) : nullptr;
    if (view)
        applyChain(view, classOf(attributes), attributes, description);
    return view;
}

bool UIViewFactory::applyAttributeValues(CView* view, const UIAttributes& attributes,
                                         const IUIDescription* description) const
{
    // Unlike createView, this needs an explicit "class" attribute; the default container is not
    // assumed here.
    if (!view || !attributes.getAttributeValue("class"))
        return false;
    return applyChain(view, classOf(attributes), attributes, description);
}

bool UIViewFactory::applyChain(CView* view, const std::string& className, const UIAttributes& attributes,
                               const IUIDescription* description) const
{
    std::vector<const IViewCreator*> chain;
    // The chain is followed through base names until find returns null, and each creator is
    // inserted at the front. For class C with base B and base A (A's base unregistered), the chain
    // is [A, B, C], so base attributes are applied first.
    for (const IViewCreator* creator = find(className); creator; creator = find(creator->getBaseViewName()))
        chain.insert(chain.begin(), creator);
    if (chain.empty())
        return false;
    for (const IViewCreator* creator : chain)
        creator->apply(view, attributes, description);

    // The listener first, then the tag: setting the tag binds the control, and the binding
    // sees the control with every other attribute in place.
    auto* control = dynamic_cast<CControl*>(view);
    const std::string* tagName = attributes.getAttributeValue("control-tag");
    // Without a description there is nothing to resolve the tag name against, so neither listener
    // nor tag is set.
    if (control && tagName && description) {
        control->setListener(description->getControlListener(tagName->c_str()));
        control->setTag(description->getTagForName(tagName->c_str()));
    }
    return true;
}

} // namespace VSTGUI
