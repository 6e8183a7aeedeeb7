#pragma once
// The root of a view tree, shown in a platform window (X11) or in memory (headless).
// Its own size is in window pixels; its transform (the editor's scale) maps the unscaled
// coordinates of its children to those pixels, so views draw and measure drags in
// unscaled pixels at every scale.
//
// Threading: UI thread only; the platform frame calls in from the UI thread's run loop.

#include <memory>
#include <vector>

#include "gui/lib/cviewcontainer.h"
#include "gui/lib/iframeobservers.h"
#include "gui/lib/vstguieditorinterface.h"
#include "gui/platform/iplatformframe.h"

namespace VSTGUI {

class TooltipSupport;

class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    // Opens the frame in `parent` (an X11 window id, or nothing for kHeadless). False when
    // the platform cannot open; the frame then still works as a tree without a window.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative, IPlatformFrameConfig* config = nullptr);
    // Removes every view, closes the window and releases the caller's reference.
    void close();
    IPlatformFrame* getPlatformFrame() const { return platformFrame.get(); }

    VSTGUIEditorInterface* getEditor() const { return editor; }
    // The editor's knob mode, circular when it has none.
    int32_t getKnobMode() const;
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);

    // Window size in pixels; the editor may refuse the change.
    bool setSize(CCoord width, CCoord height);
    // Redraws every view that changed since it was last drawn; draws nothing when none did.
    void idle();

    void setFocusDrawingEnabled(bool state);
    bool focusDrawingEnabled() const { return focusDrawing; }
    void setFocusColor(const CColor& color) { focusColor = color; }
    void setFocusWidth(CCoord width) { focusWidth = width; }
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }

    // A modal view takes every mouse and key event until it is removed; the frame owns it.
    bool setModalView(CView* view);
    CView* getModalView() const { return modalView; }

    void enableTooltips(bool state, uint32_t delayMilliseconds = 1000);
    bool tooltipsEnabled() const;

    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);
    void registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);
    void unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);

    // Called by views as they enter and leave the tree.
    void onViewAdded(CView* view);
    void onViewRemoved(CView* view);

    void invalid() override;
    void invalidRect(const CRect& rect) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    CView* newCopy() const override { return nullptr; }

    // IPlatformFrameCallback
    void platformDrawRect(CDrawContext* context, const CRect& rect) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    void platformOnMouseExited() override;
    bool platformOnMouseWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                              const CButtonState& buttons) override;
    bool platformOnKeyDown(VstKeyCode& keyCode) override;
    bool platformOnKeyUp(VstKeyCode& keyCode) override;

private:
    void updateHoverView(const CPoint& windowPoint, const CButtonState& buttons);
    void invalidFocusRect(CView* view);
    CRect windowRectOf(const CView* view) const;

    VSTGUIEditorInterface* editor;
    std::unique_ptr<IPlatformFrame> platformFrame;
    std::unique_ptr<TooltipSupport> tooltips;
    std::vector<IMouseObserver*> mouseObservers;
    std::vector<IKeyboardHook*> keyboardHooks;
    std::vector<IViewAddedRemovedObserver*> viewObservers;
    CView* focusView = nullptr;
    CView* modalView = nullptr;
    CView* hoverView = nullptr;
    CColor focusColor{100, 100, 255, 200};
    CCoord focusWidth = 2;
    bool focusDrawing = false;
};

} // namespace VSTGUI
