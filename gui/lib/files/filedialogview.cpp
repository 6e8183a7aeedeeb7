/*
 * Draws a modal file dialog over the whole view: a dimming shade, then a centred panel with the
 * title, the typed path and two buttons. Keys edit the path and clicks are tested against button
 * rectangles derived from the panel. Both paths end in finish, which removes the view from the
 * frame's modal slot and hands the Done callback its answer (a path, or nothing for cancel) at
 * most once.
 */
#include "gui/lib/files/filedialogview.h"

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cframe.h"

namespace VSTGUI {

namespace {
constexpr CCoord kPanelWidth = 340;
constexpr CCoord kPanelHeight = 110;
const CColor kPanelBack(232, 232, 232);
const CColor kShade(0, 0, 0, 110);
const CColor kText(20, 20, 20);

void drawButton(CDrawContext* context, const CRect& r, const char* label)
{
    context->setFillColor(CColor(250, 250, 250));
    context->setFrameColor(CColor(120, 120, 120));
    context->drawRect(r, kDrawFilledAndStroked);
    context->setFontColor(kText);
    context->drawString(label, r, kCenterText);
}
} // namespace

FileDialogView::FileDialogView(const CRect& area, std::string dialogTitle, std::string initialPath,
                               std::string accept, Done onDone)
    : CView(area), title(std::move(dialogTitle)), path(std::move(initialPath)), acceptLabel(std::move(accept)),
      done(std::move(onDone))
{
    setWantsFocus(true);
}

// Centres a fixed 340 by 110 panel in the view: a view from 0,0 to 800,600 has its centre at
// 400,300, so the panel spans 230,245 to 570,355.
CRect FileDialogView::panelRect() const
{
    CRect panel(0, 0, kPanelWidth, kPanelHeight);
    const CPoint centre = getViewSize().getCenter();
    panel.offset(centre.x - kPanelWidth / 2., centre.y - kPanelHeight / 2.);
    return panel;
}

CRect FileDialogView::acceptButtonRect() const
{
    const CRect panel = panelRect();
    // A 70 by 22 button inset 10 from the panel's bottom-right corner; for the panel above this is
    // 490,323 to 560,345, and cancel sits 80 further left at 410,323 to 480,345.
    return {panel.right - 80, panel.bottom - 32, panel.right - 10, panel.bottom - 10};
}

CRect FileDialogView::cancelButtonRect() const
{
    const CRect accept = acceptButtonRect();
    return CRect(accept).offset(-80, 0);
}

void FileDialogView::draw(CDrawContext* context)
{
    context->saveGlobalState();
    context->setFillColor(kShade);
    context->drawRect(getViewSize(), kDrawFilled);
    const CRect panel = panelRect();
    context->setFillColor(kPanelBack);
    context->setFrameColor(CColor(90, 90, 90));
    context->setLineWidth(1);
    context->drawRect(panel, kDrawFilledAndStroked);
    context->setFont(kNormalFont, 0, CFontDesc::kBoldFace);
    context->setFontColor(kText);
    context->drawString(title, CRect(panel.left + 10, panel.top + 6, panel.right - 10, panel.top + 26), kLeftText);

    const CRect field(panel.left + 10, panel.top + 34, panel.right - 10, panel.top + 56);
    context->setFillColor(kWhiteCColor);
    context->drawRect(field, kDrawFilledAndStroked);
    context->setFont(kNormalFont);
    CRect textArea(field);
    textArea.inset(4, 0);
    // Long paths show their end, where the file name is.
    std::string shown = path;
    // Drops leading bytes until the text fits the field less 4 pixels, keeping at least one byte,
    // so the caret drawn after the shown text marks the end of the path.
    while (shown.size() > 1 && context->getStringWidth(shown) > textArea.getWidth() - 4)
        shown.erase(0, 1);
    context->drawString(shown, textArea, kLeftText);
    const CCoord caretX = textArea.left + context->getStringWidth(shown) + 1;
    context->drawLine(CPoint(caretX, field.top + 4), CPoint(caretX, field.bottom - 4));

    drawButton(context, cancelButtonRect(), "Cancel");
    drawButton(context, acceptButtonRect(), acceptLabel.c_str());
    context->restoreGlobalState();
    setDirty(false);
}

CMouseEventResult FileDialogView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Accept does nothing while the path is empty, and every click is reported handled, even one
    // outside both buttons.
    if (buttons.isLeftButton()) {
        if (acceptButtonRect().pointInside(where) && !path.empty())
            finish(path);
        else if (cancelButtonRect().pointInside(where))
            finish(std::nullopt);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t FileDialogView::onKeyDown(VstKeyCode& key)
{
    switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (!path.empty())
            finish(path);
        return 1;
    case VKEY_ESCAPE:
        finish(std::nullopt);
        return 1;
    case VKEY_BACK:
        while (!path.empty()) {
            // Backspace removes one whole UTF-8 character by popping continuation bytes (10xxxxxx)
            // until a lead byte goes: for "é" (0xC3 0xA9), 0xA9 is popped and the loop goes on,
            // then popping 0xC3 ends it.
            const bool continuation = (static_cast<unsigned char>(path.back()) & 0xC0) == 0x80;
            path.pop_back();
            if (!continuation)
                break;
        }
        break;
    case VKEY_SPACE:
        path += ' ';
        break;
    default:
        // Only printable ASCII is appended; any other key returns without repainting.
        if (key.character >= 0x20 && key.character < 0x7F)
            path += static_cast<char>(key.character);
        else
            return 1;
    }
    invalid();
    return 1;
}

void FileDialogView::dismiss()
{
    // With done cleared first, finish closes the view without calling the owner back.
    done = nullptr;
    finish(std::nullopt);
}

void FileDialogView::finish(std::optional<std::string> answer)
{
    // The extra reference keeps the view alive through setModalView(nullptr), which may release
    // the frame's reference, until the callback returns. Moving done out first means a re-entrant
    // or later finish finds no callback.
    SharedPointer<FileDialogView> keepAlive(this);
    Done callback = std::move(done);
    done = nullptr;
    if (CFrame* frame = getFrame(); frame && frame->getModalView() == this)
        frame->setModalView(nullptr);
    if (callback)
        callback(std::move(answer));
}

} // namespace VSTGUI
