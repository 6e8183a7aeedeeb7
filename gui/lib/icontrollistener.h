/*
 * Only valueChanged must be overridden. Every other callback has an empty default, and
 * controlModifierClicked answers 0, so a listener implements just the notifications it needs.
 */
#pragma once
// Hears a control's value changes, edit brackets and tag changes.

#include <cstdint>

#include "gui/lib/cbuttonstate.h"

namespace VSTGUI {

class CControl;

class IControlListener
{
public:
    virtual ~IControlListener() noexcept = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual int32_t controlModifierClicked(CControl* control, CButtonState button)
    {
        (void)control, (void)button;
        return 0;
    }
    virtual void controlBeginEdit(CControl* control) { (void)control; }
    virtual void controlEndEdit(CControl* control) { (void)control; }
    virtual void controlTagWillChange(CControl* control) { (void)control; }
    virtual void controlTagDidChange(CControl* control) { (void)control; }
};

} // namespace VSTGUI
