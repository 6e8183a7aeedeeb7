/*
 * Holds a control's value, its range and its listeners, and brackets user changes in edit
 * gestures. A change normally runs beginEdit, setValue, valueChanged and then endEdit; editDepth
 * nests the bracket so only the outermost begin and end reach the frame and the listeners. Wheel
 * edits open one gesture that a timer closes once the wheel has been idle. Drawing compares
 * oldValue with value to decide whether the control is dirty.
 */
#include "gui/lib/controls/ccontrol.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cframe.h"
#include "gui/lib/cvstguitimer.h"

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* l, int32_t t, CBitmap* background)
    : CView(size), listener(l), tag(t)
{
    if (background)
        setBackground(background);
}

// Further listeners, the edit depth and the wheel timer are not taken from other.
CControl::CControl(const CControl& other)
    : CView(other),
      listener(other.listener),
      tag(other.tag),
      oldValue(other.oldValue),
      defaultValue(other.defaultValue),
      value(other.value),
      vmin(other.vmin),
      vmax(other.vmax),
      wheelInc(other.wheelInc),
      backOffset(other.backOffset)
{
}

CControl::~CControl()
{
    // Nobody is told any more: the listener may already be gone.
    if (wheelEditTimer)
        wheelEditTimer->stop();
}

void CControl::setValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    // Clamping between the smaller and the larger bound works when vmin is above vmax too; NaN is
    // ignored and leaves the value as it was.
    value = std::clamp(newValue, std::min(vmin, vmax), std::max(vmin, vmax));
}

void CControl::setValueNormalized(float normalized)
{
    if (std::isnan(normalized))
        return;
    normalized = std::clamp(normalized, 0.f, 1.f);
    // Example: range 20 to 100, normalized 0.25 gives 20 + 0.25 × 80 = 40.
    setValue(vmin + normalized * (vmax - vmin));
}

float CControl::getValueNormalized() const
{
    const float range = vmax - vmin;
    if (range == 0.f)
        return 0.f;
    // A reversed range still yields 0 to 1: vmin 1, vmax 0, value 0.25 gives 0.75.
    return (value - vmin) / range;
}

void CControl::setTag(int32_t newTag)
{
    // Listeners are called over a copy of the list, so a callback may register or unregister
    // listeners without disturbing the loop.
    const std::vector<IControlListener*> further(furtherListeners);
    if (listener)
        listener->controlTagWillChange(this);
    for (IControlListener* l : further)
        l->controlTagWillChange(this);
    tag = newTag;
    if (listener)
        listener->controlTagDidChange(this);
    for (IControlListener* l : further)
        l->controlTagDidChange(this);
}

void CControl::registerControlListener(IControlListener* further)
{
    if (further && std::find(furtherListeners.begin(), furtherListeners.end(), further) == furtherListeners.end())
        furtherListeners.push_back(further);
}

void CControl::unregisterControlListener(IControlListener* further)
{
    furtherListeners.erase(std::remove(furtherListeners.begin(), furtherListeners.end(), further), furtherListeners.end());
}

void CControl::beginEdit()
{
    // Nested begins only count up; only the first one notifies.
    if (editDepth++ > 0)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    for (IControlListener* l : std::vector<IControlListener*>(furtherListeners))
        l->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    // An end without a matching begin does nothing, and only the end that brings the depth back to
    // zero notifies, frame first, in the reverse order of beginEdit.
    if (editDepth == 0 || --editDepth > 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
    for (IControlListener* l : std::vector<IControlListener*>(furtherListeners))
        l->controlEndEdit(this);
}

void CControl::valueChanged()
{
    // The reference held here keeps the control alive through every callback, even when a listener
    // removes it from its parent.
    SharedPointer<CControl> keepAlive(this);
    if (listener)
        listener->valueChanged(this);
    for (IControlListener* l : std::vector<IControlListener*>(furtherListeners))
        l->valueChanged(this);
}

void CControl::bounceValue()
{
    if (std::isnan(value))
        value = vmin;
    value = std::clamp(value, std::min(vmin, vmax), std::max(vmin, vmax));
}

bool CControl::checkDefaultValue(CButtonState button)
{
    if (!button.isLeftButton() || button.getModifierState() != kDefaultValueModifier)
        return false;
    // The click is taken as handled even when the value already equals the default; the change
    // goes out as one full edit gesture.
    if (getDefaultValue() != getValue()) {
        beginEdit();
        setValue(getDefaultValue());
        valueChanged();
        endEdit();
    }
    return true;
}

bool CControl::isDirty() const
{
    return oldValue != value || CView::isDirty();
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    if (state)
        oldValue = value != -1.f ? -1.f : 0.f; // anything but the value
    else
        oldValue = value;
}

bool CControl::removed(CView* parent)
{
    endMouseWheelEditing();
    // Out of the tree the control hears no release any more: an edit still open (the
    // editor closes or rebuilds under a held mouse button) ends here, while the frame and
    // the listeners that heard its beginning can still hear its end.
    if (editDepth > 0) {
        // Setting the depth to 1 lets a single endEdit reach zero however many begins were nested,
        // so the frame and listeners hear exactly one end.
        editDepth = 1;
        endEdit();
    }
    return CView::removed(parent);
}

void CControl::onMouseWheelEditing()
{
    // The first wheel step opens the gesture and creates the timer; later steps only restart it,
    // so the gesture stays open while the wheel keeps moving.
    if (!wheelEditTimer) {
        beginEdit();
        wheelEditTimer = owned(new CVSTGUITimer([this](CVSTGUITimer*) { endMouseWheelEditing(); },
                                                kWheelEditMilliseconds, true));
        return;
    }
    wheelEditTimer->stop();
    wheelEditTimer->start();
}

void CControl::endMouseWheelEditing()
{
    if (!wheelEditTimer)
        return;
    // The timer is dropped before endEdit, so a wheel step heard during the end callbacks opens a
    // new gesture.
    wheelEditTimer->stop();
    wheelEditTimer = nullptr;
    endEdit();
}

} // namespace VSTGUI
