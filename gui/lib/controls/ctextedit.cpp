/*
 * Edits a text label in place: a byte string holds the typed copy, a byte-offset caret and an
 * all-selected flag stand for the selection, and editingText marks an open edit. takeFocus opens
 * an edit and looseFocus commits it. Key handling changes the copy while keeping the caret on
 * UTF-8 character boundaries. commit copies the text into the label inside one beginEdit/endEdit
 * bracket.
 */
#include "gui/lib/controls/ctextedit.h"

#include "gui/lib/cframe.h"

namespace VSTGUI {

namespace {
// Encodes a code point as one to four UTF-8 bytes; 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
// 0x29). Values from 0x110000 up, and negative ones, which the cast makes huge, give an empty
// string.
std::string utf8Of(int32_t codePoint)
{
    std::string out;
    const auto c = static_cast<uint32_t>(codePoint);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* l, int32_t t, const UTF8String& initialText,
                     CBitmap* background, int32_t s)
    : CTextLabel(size, initialText, background, s)
{
    setListener(l);
    tag = t;
    setWantsFocus(true);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // A first click only starts editing, through the frame's focus when there is a frame. A later
    // click drops the selection and puts the caret at the end.
    if (!editingText) {
        if (CFrame* frame = getFrame())
            frame->setFocusView(this);
        else
            takeFocus();
    } else {
        allSelected = false;
        caret = editText.size();
        invalid();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    if (editingText)
        return;
    editingText = true;
    editText = text.getString();
    caret = editText.size();
    allSelected = true;
    invalid();
}

void CTextEdit::looseFocus()
{
    commit();
}

bool CTextEdit::removed(CView* parent)
{
    // Taken out of the tree (the editor closes or rebuilds): nothing was confirmed.
    editingText = false;
    return CTextLabel::removed(parent);
}

void CTextEdit::commit()
{
    // editingText is cleared before the listener runs, so a focus change made from inside it
    // reaches commit again and returns at once; keepAlive holds a reference meanwhile.
    if (!editingText)
        return;
    editingText = false;
    SharedPointer<CTextEdit> keepAlive(this);
    beginEdit();
    setText(editText);
    valueChanged();
    endEdit();
    invalid();
}

void CTextEdit::cancel()
{
    editingText = false;
    editText = text.getString();
    invalid();
}

// Ends editing by giving up the frame's focus, so the frame forgets this view as well.
void CTextEdit::finishThroughFrame()
{
    // With no frame, or with the focus held by another view, the edit is committed here directly.
    CFrame* frame = getFrame();
    if (frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
    else
        commit();
}

int32_t CTextEdit::onKeyDown(VstKeyCode& key)
{
    if (!editingText)
        return -1;
    SharedPointer<CTextEdit> keepAlive(this);
    switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_TAB:
        finishThroughFrame();
        return 1;
    case VKEY_ESCAPE:
        // Cancelling first clears editingText, so if dropping the focus then reaches looseFocus,
        // its commit returns at once and nothing is reported.
        cancel();
        if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        return 1;
    case VKEY_BACK:
        eraseBackward();
        break;
    case VKEY_DELETE:
        eraseForward();
        break;
    case VKEY_LEFT:
        moveCaretLeft();
        break;
    case VKEY_RIGHT:
        moveCaretRight();
        break;
    case VKEY_HOME:
        allSelected = false;
        caret = 0;
        break;
    case VKEY_END:
        allSelected = false;
        caret = editText.size();
        break;
    case VKEY_SPACE:
        insertText(" ");
        break;
    default:
        // Characters below 0x20 and 0x7F (DEL) insert nothing and are passed on as unhandled.
        if (key.character < 0x20 || key.character == 0x7F)
            return -1;
        insertText(utf8Of(key.character));
        break;
    }
    // With immediate text change every handled key, caret moves included, reports the current
    // copy, while the edit itself stays open.
    if (immediateTextChange) {
        beginEdit();
        setText(editText);
        valueChanged();
        endEdit();
    }
    invalid();
    return 1;
}

void CTextEdit::eraseSelection()
{
    editText.clear();
    caret = 0;
    allSelected = false;
}

void CTextEdit::insertText(const std::string& utf8)
{
    if (allSelected)
        eraseSelection();
    editText.insert(caret, utf8);
    caret += utf8.size();
}

void CTextEdit::eraseBackward()
{
    if (allSelected)
        return eraseSelection();
    if (caret == 0)
        return;
    // Steps back over continuation bytes to the lead byte: for "aé" (61 C3 A9) with caret 3, start
    // goes to 2 and then 1. Two bytes are erased and the caret ends at 1.
    std::size_t start = caret - 1;
    while (start > 0 && isContinuationByte(editText[start]))
        --start;
    editText.erase(start, caret - start);
    caret = start;
}

void CTextEdit::eraseForward()
{
    if (allSelected)
        return eraseSelection();
    if (caret >= editText.size())
        return;
    std::size_t end = caret + 1;
    while (end < editText.size() && isContinuationByte(editText[end]))
        ++end;
    editText.erase(caret, end - caret);
}

void CTextEdit::moveCaretLeft()
{
    if (allSelected) {
        allSelected = false;
        caret = 0;
        return;
    }
    while (caret > 0) {
        --caret;
        if (!isContinuationByte(editText[caret]))
            break;
    }
}

void CTextEdit::moveCaretRight()
{
    // Right drops the selection and moves on from the caret, which takeFocus left at the end.
    allSelected = false;
    while (caret < editText.size()) {
        ++caret;
        if (caret == editText.size() || !isContinuationByte(editText[caret]))
            break;
    }
}

void CTextEdit::draw(CDrawContext* context)
{
    if (!editingText) {
        // With no text and not editing, the placeholder is drawn at half the font colour's alpha.
        if (text.empty() && !placeholderString.empty() && !(style & kNoDrawStyle)) {
            drawBack(context);
            const CColor saved = fontColor;
            fontColor.alpha = static_cast<uint8_t>(fontColor.alpha / 2);
            drawText(context, placeholderString);
            fontColor = saved;
            setDirty(false);
            return;
        }
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    const CRect r = textRect();
    context->saveGlobalState();
    context->setFont(font);
    const CCoord width = context->getStringWidth(editText);
    // Left and right alignment keep 2 pixels from the edge; centring a 40-pixel string in a
    // 100-pixel text rectangle gives x = left + 30.
    CCoord x = r.left + 2;
    if (horiAlign == kCenterText)
        x = r.left + (r.getWidth() - width) / 2.;
    else if (horiAlign == kRightText)
        x = r.right - width - 2;
    const CRect line(x, r.top + 2, x + width, r.bottom - 2);
    if (allSelected && !editText.empty()) {
        context->setFillColor(CColor(fontColor.red, fontColor.green, fontColor.blue, 80));
        context->drawRect(line, kDrawFilled);
    }
    context->setFontColor(fontColor);
    context->drawString(editText, CRect(x, r.top, x + width, r.bottom), kLeftText, antialias);
    // The caret's x is the width of the bytes before it; each edit and move keeps the caret on a
    // character boundary.
    const CCoord caretX = x + context->getStringWidth(editText.substr(0, caret));
    context->setFrameColor(fontColor);
    context->setLineWidth(1);
    context->drawLine(CPoint(caretX, line.top), CPoint(caretX, line.bottom));
    context->restoreGlobalState();
    setDirty(false);
}

} // namespace VSTGUI
