#pragma once
// A text label the user can edit in place. A click gives it the frame's focus and starts
// editing with the whole text selected; Return, Enter or Tab commit, Escape cancels, and
// losing the focus (a click elsewhere) commits. A commit sets the text and reports it in
// one edit bracket; with immediate text change every keystroke is committed that way.

#include "gui/lib/controls/ctextlabel.h"

namespace VSTGUI {

class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, const UTF8String& text = "",
              CBitmap* background = nullptr, int32_t style = 0);

    void setImmediateTextChange(bool state) { immediateTextChange = state; }
    bool getImmediateTextChange() const { return immediateTextChange; }
    void setPlaceholderString(const UTF8String& placeholder) { placeholderString = placeholder; }
    const UTF8String& getPlaceholderString() const { return placeholderString; }

    bool isEditingText() const { return editingText; }
    // The text being typed (equal to the label's text while not editing).
    const std::string& getEditText() const { return editText; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    void takeFocus() override;
    void looseFocus() override;
    bool removed(CView* parent) override;
    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CTextEdit(*this); }

private:
    void commit();
    void cancel();
    void finishThroughFrame();
    void insertText(const std::string& utf8);
    void eraseBackward();
    void eraseForward();
    void eraseSelection();
    void moveCaretLeft();
    void moveCaretRight();

    std::string editText;
    std::size_t caret = 0;
    bool allSelected = false;
    bool editingText = false;
    bool immediateTextChange = false;
    UTF8String placeholderString;
};

} // namespace VSTGUI
