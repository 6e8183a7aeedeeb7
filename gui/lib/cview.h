#pragma once
// The base of everything on screen: a rectangle in its parent's coordinates that draws
// itself and answers mouse and key events.
//
// Threading: UI thread only.

#include "gui/lib/cbuttonstate.h"
#include "gui/lib/crect.h"
#include "gui/lib/cstring.h"
#include "gui/lib/sharedpointer.h"
#include "gui/lib/vstguibase.h"
#include "gui/lib/vstkeycode.h"

namespace VSTGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;
class IController;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    // A detached copy: same size, state and bitmaps; no parent, no sub-controller.
    CView(const CView& other);
    ~CView() override;
    CView& operator=(const CView&) = delete;

    // --- drawing
    virtual void draw(CDrawContext* context);
    // Draws the part `updateRect` (parent coordinates) and marks the view clean.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }
    virtual bool isDirty() const { return dirty; }
    virtual void setDirty(bool state = true) { dirty = state; }
    // Asks for a redraw of the whole view; the view counts as clean from here on.
    virtual void invalid();
    // Asks for a redraw of `rect`, given in the parent's coordinates.
    virtual void invalidRect(const CRect& rect);

    // --- events; `where` is in the parent's coordinates
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // Answer -1 when the key is not handled.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState(-1));

    // --- geometry
    const CRect& getViewSize() const { return size; }
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    const CRect& getMouseableArea() const { return mouseableArea; }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    // From this view's parent coordinates to frame coordinates (unscaled) and back.
    CPoint localToFrame(const CPoint& point) const;
    CPoint frameToLocal(const CPoint& point) const;

    // --- state
    virtual void setMouseEnabled(bool enabled) { mouseEnabled = enabled; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible && alphaValue > 0.f; }
    virtual void setTransparency(bool state);
    bool getTransparency() const { return transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    void setWantsFocus(bool state) { wantsFocus = state; }
    bool getWantsFocus() const { return wantsFocus; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    // --- background bitmaps (the view keeps a reference)
    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }
    virtual void setDisabledBackground(CBitmap* bitmap);
    CBitmap* getDisabledBackground() const { return disabledBackground; }
    // The disabled background while the mouse is disabled and one is set, else the background.
    CBitmap* getDrawBackground() const;

    // --- tree
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attachedToFrame; }
    CView* getParentView() const { return parentView; }
    CFrame* getFrame() const { return parentFrame; }
    virtual CViewContainer* asViewContainer() { return nullptr; }
    virtual CView* newCopy() const { return new CView(*this); }

    void setTooltipText(const UTF8String& text) { tooltip = text; }
    const UTF8String& getTooltipText() const { return tooltip; }

    // A sub-controller made for this view's subtree; the view owns it and destroys it
    // (a reference-counted controller is released instead).
    void setSubController(IController* controller);
    IController* getSubController() const { return subController; }

protected:
    CRect size;
    CRect mouseableArea;
    CView* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    bool attachedToFrame = false;

private:
    void destroySubController();

    SharedPointer<CBitmap> background;
    SharedPointer<CBitmap> disabledBackground;
    UTF8String tooltip;
    IController* subController = nullptr;
    float alphaValue = 1.f;
    bool dirty = false;
    bool mouseEnabled = true;
    bool visible = true;
    bool transparent = false;
    bool wantsFocus = false;
};

// The sub-controller of `view`, or with `deep` of its nearest ancestor that has one.
IController* getViewController(const CView* view, bool deep = false);

} // namespace VSTGUI
