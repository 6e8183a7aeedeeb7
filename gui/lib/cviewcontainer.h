#pragma once
// A view that holds child views. Children sit in the container's own coordinates: the
// container's origin, then its transform (the frame's scale), map them to the parent.
// The container owns one reference on each child.

#include <vector>

#include "gui/lib/ccolor.h"
#include "gui/lib/cgraphicstransform.h"
#include "gui/lib/cview.h"

namespace VSTGUI {

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);
    // Copies the children too (each through its newCopy).
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    // Takes over the caller's reference on `view`.
    virtual bool addView(CView* view);
    virtual bool addView(CView* view, CView* before);
    // Detaches `view`; with `withForget` the container's reference is released.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(const CView* view, bool deep = false) const;
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const { return index < children.size() ? children[index] : nullptr; }
    // The topmost visible child under `where` (parent coordinates); with `deep` the deepest
    // view inside containers.
    CView* getViewAt(const CPoint& where, bool deep = false) const;
    template <typename Function>
    void forEachChild(Function&& function) const
    {
        for (CView* child : std::vector<CView*>(children))
            function(child);
    }

    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor; }

    virtual void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }
    // Maps child coordinates to the parent's: origin offset after the transform.
    CGraphicsTransform getTransformToParent() const;
    CPoint toLocal(const CPoint& parentPoint) const { return getTransformToParent().inverse().transform(parentPoint); }

    // Redraws every visible view whose dirty flag is set.
    void invalidateDirtyViews();

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    void invalid() override;
    // `rect` in the container's own (child) coordinates.
    void invalidRect(const CRect& rect) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CViewContainer* asViewContainer() override { return this; }
    CView* newCopy() const override { return new CViewContainer(*this); }

protected:
    CRect localBounds() const;

    std::vector<CView*> children;
    CView* mouseDownView = nullptr;

private:
    CColor backgroundColor = kBlackCColor;
    CGraphicsTransform transform;
};

} // namespace VSTGUI
