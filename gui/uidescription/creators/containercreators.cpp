/*
 * Registers creators for the plain view, the view container and the view-switch container, naming
 * CView and CViewContainer as bases. The view's apply sets geometry, flags, backgrounds, tooltip
 * and opacity, and the container's apply adds a background colour. The switch's apply attaches a
 * controller, configures it and builds its pages.
 */
#include "gui/lib/cbitmap.h"
#include "gui/lib/cviewcontainer.h"
#include "gui/uidescription/creators/simplecreator.h"
#include "gui/uidescription/creators/viewcreators.h"
#include "gui/uidescription/uiviewswitchcontainer.h"

namespace VSTGUI {

namespace {
void applyView(CView& view, const AttributeReader& a)
{
    // The current origin and size are the defaults, so giving only one keeps the other. Example: a
    // view at (10,20) of 30×40 given size "50, 60" becomes 50×60 at (10,20).
    CPoint origin = view.getViewSize().getTopLeft();
    CPoint size = view.getViewSize().getSize();
    const bool hasOrigin = a.point("origin", origin);
    const bool hasSize = a.point("size", size);
    if (hasOrigin || hasSize) {
        view.setViewSize(CRect(origin, size), false);
        // The mouseable area is reset to the new rect whenever origin or size is given, dropping
        // any earlier mouseable area.
        view.setMouseableArea(view.getViewSize());
    }
    // One flag is reused. Each setter runs only when its own attribute parsed.
    bool flag = false;
    if (a.boolean("transparent", flag))
        view.setTransparency(flag);
    if (a.boolean("mouse-enabled", flag))
        view.setMouseEnabled(flag);
    if (a.boolean("wants-focus", flag))
        view.setWantsFocus(flag);
    // A present but unknown bitmap name clears the background to null. The same holds for the
    // disabled bitmap.
    if (a.text("bitmap"))
        view.setBackground(a.bitmap("bitmap"));
    if (a.text("disabled-bitmap"))
        view.setDisabledBackground(a.bitmap("disabled-bitmap"));
    if (const std::string* tooltip = a.text("tooltip"))
        view.setTooltipText(*tooltip);
    float opacity = 1.f;
    // Opacity is passed on as read, with no clamping to 0..1.
    if (a.number("opacity", opacity))
        view.setAlphaValue(opacity);
}

void applyContainer(CViewContainer& container, const AttributeReader& a)
{
    CColor colour;
    if (a.color("background-color", colour))
        container.setBackgroundColor(colour);
}

void applyViewSwitch(UIViewSwitchContainer& viewSwitch, const AttributeReader& a)
{
    // A controller of this exact kind is reused, so applying twice keeps it. Any other controller,
    // or none, is replaced by a new one.
    auto* controller = dynamic_cast<UIDescriptionViewSwitchController*>(viewSwitch.getController());
    if (!controller) {
        const IUIDescription* description = a.getDescription();
        controller = new UIDescriptionViewSwitchController(&viewSwitch, description,
                                                           description ? description->getController() : nullptr);
        viewSwitch.setController(controller);
    }
    if (const std::string* names = a.text("template-names"))
        controller->setTemplateNames(*names);
    // The tag name is turned into a tag only when a description exists.
    if (const std::string* tagName = a.text("template-switch-control"); tagName && a.getDescription())
        controller->setSwitchControlTag(a.getDescription()->getTagForName(tagName->c_str()));
    int32_t milliseconds = 0;
    // Negative times are ignored rather than converted to a huge unsigned value.
    if (a.integer("animation-time", milliseconds) && milliseconds >= 0)
        viewSwitch.setAnimationTime(static_cast<uint32_t>(milliseconds));
    // Every page now, so every control of every page exists while the switch does.
    controller->buildPages();
}
} // namespace

void addContainerCreators(UIViewFactory& factory)
{
    addCreator<CView>(
        factory, "CView", "", [](const AttributeReader&) -> CView* { return new CView(CRect()); }, applyView);
    addCreator<CViewContainer>(
        factory, "CViewContainer", "CView",
        [](const AttributeReader&) -> CView* { return new CViewContainer(CRect()); }, applyContainer);
    addCreator<UIViewSwitchContainer>(
        factory, "UIViewSwitchContainer", "CViewContainer",
        [](const AttributeReader&) -> CView* { return new UIViewSwitchContainer(CRect()); }, applyViewSwitch);
}

} // namespace VSTGUI
