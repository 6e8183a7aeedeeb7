#pragma once
// Mouse buttons and modifier keys of one event, and the answers of mouse handlers.

#include <cstdint>

namespace VSTGUI {

enum CButton : int32_t
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7, // the fourth modifier
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11,
};

// Holding the zoom modifier makes drags finer; clicking with the default-value modifier
// sets a control back to its default.
inline constexpr int32_t kZoomModifier = kShift;
inline constexpr int32_t kDefaultValueModifier = kControl;

inline constexpr int32_t kButtonBits = kLButton | kMButton | kRButton | kButton4 | kButton5;
inline constexpr int32_t kModifierBits = kShift | kControl | kAlt | kApple;

class CButtonState
{
public:
    constexpr CButtonState(int32_t s = 0) : state(s) {}

    constexpr int32_t getButtonState() const { return state & kButtonBits; }
    constexpr int32_t getModifierState() const { return state & kModifierBits; }
    // The left button and no other button (modifier keys may be held).
    constexpr bool isLeftButton() const { return getButtonState() == kLButton; }
    constexpr bool isRightButton() const { return getButtonState() == kRButton; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    constexpr operator int32_t() const { return state; }
    constexpr int32_t operator()() const { return state; }
    constexpr bool operator==(const CButtonState& o) const { return state == o.state; }
    constexpr bool operator!=(const CButtonState& o) const { return state != o.state; }
    CButtonState& operator|=(int32_t bits)
    {
        state |= bits;
        return *this;
    }

private:
    int32_t state;
};

enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents,
};

enum CMouseWheelAxis
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY
};

// Knob drag modes, as the frame's editor interface reports them.
enum KnobMode : int32_t
{
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode
};

} // namespace VSTGUI
