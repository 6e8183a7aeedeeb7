#pragma once
// The controller a description builds views for: it may create views itself, verify the
// views the loader made, hand out sub-controllers for parts of the tree, and listens to
// the controls.

#include "gui/lib/icontrollistener.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IController : public IControlListener
{
public:
    virtual int32_t getTagForName(UTF8StringPtr name, int32_t registeredTag) const
    {
        (void)name;
        return registeredTag;
    }
    virtual IControlListener* getControlListener(UTF8StringPtr controlTagName)
    {
        (void)controlTagName;
        return this;
    }
    // A view for the element, or null to let the loader build the element's class.
    virtual CView* createView(const UIAttributes& attributes, const IUIDescription* description)
    {
        (void)attributes, (void)description;
        return nullptr;
    }
    // Called once the element's view and its subtree exist; may replace the view.
    virtual CView* verifyView(CView* view, const UIAttributes& attributes, const IUIDescription* description)
    {
        (void)attributes, (void)description;
        return view;
    }
    // A controller for the element's subtree; the loader keeps it with the element's view,
    // which destroys it.
    virtual IController* createSubController(UTF8StringPtr name, const IUIDescription* description)
    {
        (void)name, (void)description;
        return nullptr;
    }
};

} // namespace VSTGUI
