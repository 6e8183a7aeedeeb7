#pragma once
// The file dialog of our own, shown as the frame's modal view when no desktop dialog is
// installed: a title, a path line to type into, and "Cancel" and "Save" (or "Open")
// buttons. Return accepts, Escape cancels.

#include <functional>
#include <optional>
#include <string>

#include "gui/lib/cview.h"

namespace VSTGUI {

class FileDialogView : public CView
{
public:
    using Done = std::function<void(std::optional<std::string>)>;

    // `area` covers the whole frame (frame coordinates), so the dialog takes every click.
    FileDialogView(const CRect& area, std::string title, std::string initialPath, std::string acceptLabel, Done done);

    const std::string& getPath() const { return path; }
    CRect panelRect() const;
    CRect acceptButtonRect() const;
    CRect cancelButtonRect() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    // Closes without an answer (the owner went away).
    void dismiss();

private:
    void finish(std::optional<std::string> answer);

    std::string title;
    std::string path;
    std::string acceptLabel;
    Done done;
};

} // namespace VSTGUI
