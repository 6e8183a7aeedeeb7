/*
 * Registers creators for the control base, parameter displays, labels, text edits and option
 * menus, each naming the class it extends. CControl has no create function, so its creator makes
 * no view and only applies value ranges and the background offset. Each apply function reads only
 * the attributes of its own class and changes a setting only when its attribute is present and
 * parses.
 */
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/uidescription/creators/simplecreator.h"
#include "gui/uidescription/creators/viewcreators.h"

namespace VSTGUI {

namespace {
void applyControl(CControl& control, const AttributeReader& a)
{
    // Read as float, so min, max, default and wheel increment lose any double precision written in
    // the description.
    float number = 0;
    if (a.number("min-value", number))
        control.setMin(number);
    if (a.number("max-value", number))
        control.setMax(number);
    if (a.number("default-value", number))
        control.setDefaultValue(number);
    if (a.number("wheel-inc-value", number))
        control.setWheelInc(number);
    CPoint offset;
    // The background offset is applied only when the point parses. The default point is never set
    // on its own.
    if (a.point("background-offset", offset))
        control.setBackOffset(offset);
}

// Sets or clears one style bit and keeps the others. Example: style 0b0101, bit 0b0100 and "false"
// give 0b0001. An absent attribute leaves the style unchanged.
void applyStyleFlag(CParamDisplay& display, const AttributeReader& a, const char* name, int32_t bit)
{
    bool on = false;
    if (a.boolean(name, on))
        display.setStyle(on ? (display.getStyle() | bit) : (display.getStyle() & ~bit));
}

void applyParamDisplay(CParamDisplay& display, const AttributeReader& a)
{
    if (CFontDesc* font = a.font("font"))
        display.setFont(font);
    CColor colour;
    if (a.color("font-color", colour))
        display.setFontColor(colour);
    if (a.color("back-color", colour))
        display.setBackColor(colour);
    if (a.color("frame-color", colour))
        display.setFrameColor(colour);
    if (a.color("shadow-color", colour))
        display.setShadowColor(colour);
    // One double serves both radius and frame width, each applied only if its own attribute
    // parsed.
    double number = 0;
    if (a.number("round-rect-radius", number))
        display.setRoundRectRadius(number);
    if (a.number("frame-width", number))
        display.setFrameWidth(number);
    CHoriTxtAlign align = kCenterText;
    // The alignment changes only for the three accepted words.
    if (a.alignment("text-alignment", align))
        display.setHoriAlign(align);
    CPoint inset;
    if (a.point("text-inset", inset))
        display.setTextInset(inset);
    int32_t precision = 0;
    // Precision outside 0..16 is ignored, which also keeps the narrowing to uint8_t exact.
    if (a.integer("value-precision", precision) && precision >= 0 && precision <= 16)
        display.setPrecision(static_cast<uint8_t>(precision));
    bool antialias = true;
    if (a.boolean("font-antialias", antialias))
        display.setAntialias(antialias);
    // Each style attribute is read on its own, so several flags can be on together, such as 3D-in
    // and shadow-text.
    applyStyleFlag(display, a, "style-3D-in", CParamDisplay::k3DIn);
    applyStyleFlag(display, a, "style-3D-out", CParamDisplay::k3DOut);
    applyStyleFlag(display, a, "style-shadow-text", CParamDisplay::kShadowText);
    applyStyleFlag(display, a, "style-no-text", CParamDisplay::kNoTextStyle);
    applyStyleFlag(display, a, "style-no-draw", CParamDisplay::kNoDrawStyle);
    applyStyleFlag(display, a, "style-no-frame", CParamDisplay::kNoFrame);
    applyStyleFlag(display, a, "style-round-rect", CParamDisplay::kRoundRectStyle);
}

void applyTextLabel(CTextLabel& label, const AttributeReader& a)
{
    // A present but empty title sets empty text. An absent title keeps the current text.
    if (const std::string* title = a.text("title"))
        label.setText(*title);
}

void applyTextEdit(CTextEdit& edit, const AttributeReader& a)
{
    bool immediate = false;
    // Applied when the attribute parses, so "false" also turns off an earlier true.
    if (a.boolean("immediate-text-change", immediate))
        edit.setImmediateTextChange(immediate);
    if (const std::string* placeholder = a.text("placeholder-title"))
        edit.setPlaceholderString(*placeholder);
}

void applyOptionMenu(COptionMenu& menu, const AttributeReader& a)
{
    // Option menus go through the same CParamDisplay style word, so their popup and check flags
    // are set and cleared the same way.
    applyStyleFlag(menu, a, "menu-popup-style", COptionMenu::kPopupStyle);
    applyStyleFlag(menu, a, "menu-check-style", COptionMenu::kCheckStyle);
}
} // namespace

void addControlCreators(UIViewFactory& factory)
{
    // With a null create function, asking for a plain CControl yields no view.
    addCreator<CControl>(factory, "CControl", "CView", nullptr, applyControl);
    addCreator<CParamDisplay>(
        factory, "CParamDisplay", "CControl",
        [](const AttributeReader&) -> CView* { return new CParamDisplay(CRect()); }, applyParamDisplay);
    addCreator<CTextLabel>(
        factory, "CTextLabel", "CParamDisplay", [](const AttributeReader&) -> CView* { return new CTextLabel(CRect()); },
        applyTextLabel);
    addCreator<CTextEdit>(
        factory, "CTextEdit", "CTextLabel",
        [](const AttributeReader&) -> CView* { return new CTextEdit(CRect(), nullptr, -1); }, applyTextEdit);
    addCreator<COptionMenu>(
        factory, "COptionMenu", "CParamDisplay", [](const AttributeReader&) -> CView* { return new COptionMenu(CRect()); },
        applyOptionMenu);
}

} // namespace VSTGUI
