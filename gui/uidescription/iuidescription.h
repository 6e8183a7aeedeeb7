#pragma once
// What view creators and controllers may ask of a description while it builds views.

#include <string>

#include "gui/lib/ccolor.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CBitmap;
class CFontDesc;
class CGradient;
class CView;
class IControlListener;
class IController;
class UIAttributes;

class IUIDescription
{
public:
    virtual ~IUIDescription() = default;

    virtual CBitmap* getBitmap(UTF8StringPtr name) const = 0;
    virtual CFontDesc* getFont(UTF8StringPtr name) const = 0;
    // A named colour, a built-in colour ("~ BlackCColor") or a literal "#RRGGBB[AA]".
    virtual bool getColor(UTF8StringPtr name, CColor& color) const = 0;
    virtual CGradient* getGradient(UTF8StringPtr name) const = 0;
    // The tag of a control-tag name (−1 when the description does not list it), as the
    // current controller maps it.
    virtual int32_t getTagForName(UTF8StringPtr name) const = 0;
    // The listener for controls with that tag name: the current controller's answer.
    virtual IControlListener* getControlListener(UTF8StringPtr name) const = 0;
    // The controller the loader works for at this moment (a sub-controller inside its subtree).
    virtual IController* getController() const = 0;
    virtual const UIAttributes* getViewAttributes(UTF8StringPtr name) const = 0;
    virtual bool getVariable(UTF8StringPtr name, double& value) const = 0;
    virtual bool getVariable(UTF8StringPtr name, std::string& value) const = 0;
    // A new view tree (one reference, the caller's) of the template `name`.
    virtual CView* createView(UTF8StringPtr name, IController* controller) const = 0;
};

} // namespace VSTGUI
