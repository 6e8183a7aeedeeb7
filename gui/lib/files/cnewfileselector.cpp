/*
 * Implements a file chooser that tries three routes in turn: a process-wide answer hook, an
 * external dialog program found on the system, then a dialog view shown modally in the frame. Each
 * route ends in finish, which records at most one path and calls the stored callback once.
 * runModal waits through the platform's modal loop, while run returns at once. An open in-frame
 * dialog holds one reference on the selector.
 */
#include "gui/lib/files/cnewfileselector.h"

#include <cstdlib>

#include "gui/lib/cframe.h"
#include "gui/lib/files/filedialogview.h"
#include "gui/lib/files/nativefiledialog.h"

namespace VSTGUI {

IdStringPtr CNewFileSelector::kSelectEndMessage = "CNewFileSelector Select End Message";

namespace {
CNewFileSelector::AnswerHook& answerHook()
{
    static CNewFileSelector::AnswerHook hook;
    return hook;
}

std::vector<std::string>& nativePrograms()
{
    static std::vector<std::string> programs{"zenity", "kdialog"};
    return programs;
}

// Joins with one slash: ("/tmp", "a") and ("/tmp/", "a") both give "/tmp/a"; if one side is empty
// the other is returned.
std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string startPath(const CNewFileSelector::Request& request)
{
    // For saving, the start path names the default file inside the start folder.
    if (request.style == CNewFileSelector::kSelectSaveFile)
        return joinPath(request.initialDirectory, request.defaultSaveName);
    return request.initialDirectory;
}

bool isKDialog(const std::string& program)
{
    return program.find("kdialog") != std::string::npos;
}
} // namespace

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

CNewFileSelector::CNewFileSelector(CFrame* parent, Style style) : frame(parent)
{
    request.style = style;
}

CNewFileSelector::~CNewFileSelector()
{
    if (auto* view = dynamic_cast<FileDialogView*>(std::exchange(dialog, nullptr)))
        view->dismiss();
}

void CNewFileSelector::setAnswerHook(AnswerHook hook)
{
    answerHook() = std::move(hook);
}

void CNewFileSelector::setNativeDialogPrograms(std::vector<std::string> programs)
{
    nativePrograms() = std::move(programs);
}

std::vector<std::string> CNewFileSelector::nativeDialogCommand(const std::string& program, const Request& r)
{
    const std::string start = startPath(r);
    // Programs matched by isKDialog take the mode and start path as plain arguments, with "." when
    // no path is known.
    if (isKDialog(program)) {
        std::vector<std::string> command{program};
        if (!r.title.empty())
            command.insert(command.end(), {"--title", r.title});
        const char* mode = r.style == kSelectSaveFile   ? "--getsavefilename"
                           : r.style == kSelectDirectory ? "--getexistingdirectory"
                                                         : "--getopenfilename";
        command.insert(command.end(), {mode, start.empty() ? std::string(".") : start});
        return command;
    }
    std::vector<std::string> command{program, "--file-selection"};
    if (!r.title.empty())
        command.push_back("--title=" + r.title);
    if (r.style == kSelectSaveFile)
        command.insert(command.end(), {"--save", "--confirm-overwrite"});
    if (r.style == kSelectDirectory)
        command.push_back("--directory");
    if (!start.empty())
        command.push_back("--filename=" + start);
    return command;
}

std::optional<std::optional<std::string>> CNewFileSelector::runNative()
{
    for (const std::string& program : nativePrograms()) {
        const auto found = findProgram(program);
        if (!found)
            continue;
        std::vector<std::string> command = nativeDialogCommand(program, request);
        command[0] = *found;
        const auto result = runProgram(command);
        if (!result)
            continue;
        std::string path = result->output;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        // The outer optional is empty when no program ran; the inner one is empty when the user
        // cancelled or the program exited with a nonzero code. A run that fails falls through to
        // the next program.
        if (result->exitCode != 0 || path.empty())
            return std::optional<std::string>(); // cancelled
        return std::optional<std::string>(path);
    }
    return std::nullopt;
}

bool CNewFileSelector::showInFrame()
{
    if (!frame || frame->getModalView())
        return false;
    const CRect area = frame->getTransform().inverse().transform(CRect(0, 0, frame->getWidth(), frame->getHeight()));
    std::string initial = startPath(request);
    // With no start folder, the dialog starts in HOME, or "." if HOME is unset.
    if (request.initialDirectory.empty()) {
        const char* home = std::getenv("HOME");
        initial = joinPath(home ? home : ".", request.style == kSelectSaveFile ? request.defaultSaveName : "");
    }
    const char* accept = request.style == kSelectSaveFile ? "Save" : "Open";
    const std::string title = request.title.empty() ? std::string(accept) : request.title;
    // The dialog holds this selector while it is open.
    remember();
    // The answer handler releases the hold only after finish, because that release may destroy the
    // selector.
    auto* view = new FileDialogView(area, title, initial, accept, [this](std::optional<std::string> answer) {
        dialog = nullptr;
        finish(std::move(answer));
        forget();
    });
    // If the frame refuses the view, both the view and this selector's extra hold are released.
    if (!frame->setModalView(view)) {
        view->forget();
        forget();
        return false;
    }
    dialog = view;
    frame->setFocusView(nullptr);
    return true;
}

void CNewFileSelector::finish(std::optional<std::string> path)
{
    // Only the first answer counts, so a cancel after the dialog has answered does nothing.
    if (finished)
        return;
    finished = true;
    selected.clear();
    if (path && !path->empty())
        selected.push_back(*path);
    if (CallbackFunc done = std::move(callback)) {
        callback = nullptr;
        done(this);
    }
}

bool CNewFileSelector::runModal()
{
    finished = false;
    if (const AnswerHook& hook = answerHook()) {
        finish(hook(request));
        return !selected.empty();
    }
    if (auto native = runNative()) {
        finish(*native);
        return !selected.empty();
    }
    // The dialog's answer releases a reference, so this keeps the selector alive through the loop.
    SharedPointer<CNewFileSelector> keepAlive(this);
    if (!showInFrame()) {
        finish(std::nullopt);
        return false;
    }
    IPlatformFrame* platform = frame->getPlatformFrame();
    // If there is no platform frame or the loop fails, cancel still brings the selector to finish.
    if (!platform || !platform->runModalLoop([this] { return finished; }))
        cancel();
    return !selected.empty();
}

bool CNewFileSelector::run(CallbackFunc done)
{
    finished = false;
    callback = std::move(done);
    if (const AnswerHook& hook = answerHook()) {
        finish(hook(request));
        return true;
    }
    if (auto native = runNative()) {
        finish(*native);
        return true;
    }
    if (showInFrame())
        return true;
    // Failure still goes through finish, so the callback hears of it.
    finish(std::nullopt);
    return false;
}

bool CNewFileSelector::run(CBaseObject* delegate)
{
    return run([delegate](CNewFileSelector* selector) {
        if (delegate)
            delegate->notify(selector, kSelectEndMessage);
    });
}

void CNewFileSelector::cancel()
{
    // Taking `dialog` out first means a second cancel neither dismisses the view again nor
    // releases the hold again.
    auto* view = dynamic_cast<FileDialogView*>(std::exchange(dialog, nullptr));
    if (view)
        view->dismiss(); // closes without calling back
    finish(std::nullopt);
    if (view)
        forget(); // the open dialog's hold on this selector; may delete this
}

} // namespace VSTGUI
