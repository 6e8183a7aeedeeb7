#pragma once
// The editor behind a frame: the frame asks it for the knob mode and tells it about edits.

#include <cstdint>

#include "gui/lib/crect.h"

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface
{
public:
    virtual void doIdleStuff() {}
    // -1 lets the frame use its default (circular).
    virtual int32_t getKnobMode() const { return -1; }
    virtual bool beginEdit(int32_t index)
    {
        (void)index;
        return false;
    }
    virtual bool endEdit(int32_t index)
    {
        (void)index;
        return false;
    }
    // Asked before the frame changes size; false keeps the old size.
    virtual bool beforeSizeChange(const CRect& newSize, const CRect& oldSize)
    {
        (void)newSize, (void)oldSize;
        return true;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    VSTGUIEditorInterface() = default;
    virtual ~VSTGUIEditorInterface() = default;

    CFrame* frame = nullptr;
};

} // namespace VSTGUI
