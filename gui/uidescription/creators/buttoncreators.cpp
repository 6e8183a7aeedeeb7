/*
 * Registers creators for text buttons and segment buttons, each made with an empty rect. Each
 * apply function sets its own type-specific attributes and calls one shared helper for the look
 * both buttons share, read under the same attribute names. An attribute missing from the
 * description leaves the button's current setting alone.
 */
#include <sstream>

#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/uidescription/creators/simplecreator.h"
#include "gui/uidescription/creators/viewcreators.h"

namespace VSTGUI {

namespace {
// The look attributes the text and the segment buttons share (same names, same setters).
template <class Button>
void applyButtonLook(Button& button, const AttributeReader& a)
{
    if (CFontDesc* font = a.font("font"))
        button.setFont(font);
    CColor colour;
    if (a.color("text-color", colour))
        button.setTextColor(colour);
    if (a.color("text-color-highlighted", colour))
        button.setTextColorHighlighted(colour);
    if (a.color("frame-color", colour))
        button.setFrameColor(colour);
    // Testing the text first means a gradient name the description does not know sets a null
    // gradient. An absent attribute keeps the current gradient.
    if (a.text("gradient"))
        button.setGradient(a.gradient("gradient"));
    if (a.text("gradient-highlighted"))
        button.setGradientHighlighted(a.gradient("gradient-highlighted"));
    // One double serves all three numbers. Each setter runs only if its own attribute parsed.
    double number = 0;
    if (a.number("frame-width", number))
        button.setFrameWidth(number);
    if (a.number("round-radius", number))
        button.setRoundRadius(number);
    if (a.number("icon-text-margin", number))
        button.setTextMargin(number);
    // The alignment changes only for "left", "center" or "right". The initial value is never
    // applied on its own.
    CHoriTxtAlign align = kCenterText;
    if (a.alignment("text-alignment", align))
        button.setTextAlignment(align);
}

void applyTextButton(CTextButton& button, const AttributeReader& a)
{
    if (const std::string* title = a.text("title"))
        button.setTitle(*title);
    applyButtonLook(button, a);
    CColor colour;
    if (a.color("frame-color-highlighted", colour))
        button.setFrameColorHighlighted(colour);
    // True picks the kick style and false the on-off style. An absent attribute leaves the style
    // as constructed.
    bool kick = true;
    if (a.boolean("kick-style", kick))
        button.setStyle(kick ? CTextButton::kKickStyle : CTextButton::kOnOffStyle);
    // As with gradients, a present but unknown icon name sets a null icon.
    if (a.text("icon"))
        button.setIcon(a.bitmap("icon"));
    if (a.text("icon-highlighted"))
        button.setIconHighlighted(a.bitmap("icon-highlighted"));
    // Position text matching none of the five phrases is ignored.
    if (const std::string* position = a.text("icon-position")) {
        if (*position == "left")
            button.setIconPosition(CTextButton::kLeft);
        else if (*position == "right")
            button.setIconPosition(CTextButton::kRight);
        else if (*position == "center above text")
            button.setIconPosition(CTextButton::kCenterAbove);
        else if (*position == "center below text")
            button.setIconPosition(CTextButton::kCenterBelow);
        else if (*position == "only icon")
            button.setIconPosition(CTextButton::kOnlyIcon);
    }
}

void applySegmentButton(CSegmentButton& button, const AttributeReader& a)
{
    // Any style other than exactly "vertical" becomes horizontal, and any mode other than
    // "single-toggle" becomes single.
    if (const std::string* style = a.text("style"))
        button.setStyle(*style == "vertical" ? CSegmentButton::Style::kVertical : CSegmentButton::Style::kHorizontal);
    if (const std::string* mode = a.text("selection-mode"))
        button.setSelectionMode(*mode == "single-toggle" ? CSegmentButton::SelectionMode::kSingleToggle
                                                          : CSegmentButton::SelectionMode::kSingle);
    if (const std::string* names = a.text("segment-names")) {
        // Existing segments are dropped only when names are given. Example: "A,B,,C" gives four
        // segments, the third with an empty title. "A,B," gives two, because getline fails at the
        // end of the stream, and an empty list leaves none.
        button.removeAllSegments();
        std::stringstream list(*names);
        for (std::string name; std::getline(list, name, ',');)
            button.addSegment({name, nullptr, nullptr, nullptr, nullptr});
    }
    applyButtonLook(button, a);
}
} // namespace

void addTextButtonCreators(UIViewFactory& factory)
{
    addCreator<CTextButton>(
        factory, "CTextButton", "CControl", [](const AttributeReader&) -> CView* { return new CTextButton(CRect()); },
        applyTextButton);
    addCreator<CSegmentButton>(
        factory, "CSegmentButton", "CControl",
        [](const AttributeReader&) -> CView* { return new CSegmentButton(CRect()); }, applySegmentButton);
}

} // namespace VSTGUI
