#pragma once
// A view with a value between a minimum and a maximum, a tag, a listener and further
// listeners. Values changed by code (setValue) notify nobody; a user's gesture wraps its
// changes in beginEdit/endEdit and reports each through valueChanged (the listener first,
// then the further listeners).
//
// The dirty state of a control compares its value with the value it had when last drawn
// (the "old value"), so views redraw exactly when their value moved.

#include <vector>

#include "gui/lib/cview.h"
#include "gui/lib/icontrollistener.h"

namespace VSTGUI {

class CVSTGUITimer;

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1, CBitmap* background = nullptr);
    CControl(const CControl& other);
    ~CControl() override;

    // Clamped to [min, max]; a value that is not a number is ignored.
    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    // normalized = (value − min) / (max − min), in single precision; 0 for an empty range.
    virtual void setValueNormalized(float normalized);
    virtual float getValueNormalized() const;
    virtual void setMin(float minimum) { vmin = minimum; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float maximum) { vmax = maximum; }
    virtual float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }
    virtual void setOldValue(float old) { oldValue = old; }
    virtual float getOldValue() const { return oldValue; }
    virtual void setDefaultValue(float defaultVal) { defaultValue = defaultVal; }
    virtual float getDefaultValue() const { return defaultValue; }
    virtual void setWheelInc(float increment) { wheelInc = increment; }
    virtual float getWheelInc() const { return wheelInc; }
    virtual void setBackOffset(const CPoint& offset) { backOffset = offset; }
    const CPoint& getBackOffset() const { return backOffset; }

    // Tells the listener and further listeners before and after the change.
    virtual void setTag(int32_t newTag);
    int32_t getTag() const { return tag; }
    virtual void setListener(IControlListener* newListener) { listener = newListener; }
    IControlListener* getListener() const { return listener; }
    void registerControlListener(IControlListener* further);
    void unregisterControlListener(IControlListener* further);

    // An edit bracket; brackets may nest (a wheel edit still open when a drag starts), and
    // the listeners hear only the outermost begin and end. Every begin the listeners hear
    // is followed by its end: removing the control from its tree ends an edit still open.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editDepth > 0; }

    virtual void valueChanged();
    // Clamps the value into [min, max].
    virtual void bounceValue();
    // With the left button and exactly the default-value modifier: sets the default value
    // (in an edit bracket, when it differs) and answers true.
    virtual bool checkDefaultValue(CButtonState button);

    bool isDirty() const override;
    void setDirty(bool state = true) override;
    bool removed(CView* parent) override;
    CView* newCopy() const override { return new CControl(*this); }

    // Wheel gestures have no release: the first step opens an edit, and the edit closes
    // once no step came for kWheelEditMilliseconds.
    static constexpr uint32_t kWheelEditMilliseconds = 500;
    void onMouseWheelEditing();
    void endMouseWheelEditing();

protected:
    IControlListener* listener;
    int32_t tag;
    float oldValue = 1.f;
    float defaultValue = 0.5f;
    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;
    float wheelInc = 0.1f;
    CPoint backOffset;

private:
    std::vector<IControlListener*> furtherListeners;
    SharedPointer<CVSTGUITimer> wheelEditTimer;
    int32_t editDepth = 0;
};

} // namespace VSTGUI
