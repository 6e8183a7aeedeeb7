#pragma once
// A file dialog: choose a file to open, a file to save or a folder. On Linux it shows the
// desktop's dialog through zenity or kdialog when one of them is installed (started
// directly, its arguments as a vector, never through a shell); otherwise a small dialog of
// our own inside the parent frame, where the path is typed. Tests answer dialogs through
// an answer hook instead.
//
// Threading: UI thread; runModal blocks until the user answers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/lib/cstring.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CFrame;

struct CFileExtension
{
    std::string description;
    std::string extension;
};

class CNewFileSelector : public CBaseObject
{
public:
    enum Style
    {
        kSelectFile,
        kSelectSaveFile,
        kSelectDirectory
    };

    struct Request
    {
        Style style;
        std::string title;
        std::string initialDirectory;
        std::string defaultSaveName;
    };
    // Answers a request with a path, or nothing for a cancelled dialog.
    using AnswerHook = std::function<std::optional<std::string>(const Request&)>;
    using CallbackFunc = std::function<void(CNewFileSelector*)>;

    // A new selector (one reference, the caller's); the parent frame hosts the dialog of
    // our own and may be null when a native dialog or the hook answers.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    void setTitle(const UTF8String& title) { request.title = title.getString(); }
    void setInitialDirectory(const UTF8String& path) { request.initialDirectory = path.getString(); }
    void setDefaultSaveName(const UTF8String& name) { request.defaultSaveName = name.getString(); }
    void setDefaultExtension(const CFileExtension& extension) { defaultExtension = extension; }
    void addFileExtension(const CFileExtension& extension) { extensions.push_back(extension); }
    void setAllowMultiFileSelection(bool state) { allowMultiple = state; }
    const Request& getRequest() const { return request; }

    // Shows the dialog and waits for the answer; true when a file was chosen.
    bool runModal();
    // Shows the dialog and returns; the callback (or the delegate's notify with
    // kSelectEndMessage) hears the answer.
    bool run(CallbackFunc callback);
    bool run(CBaseObject* delegate);
    void cancel();

    uint32_t getNumSelectedFiles() const { return static_cast<uint32_t>(selected.size()); }
    UTF8StringPtr getSelectedFile(uint32_t index) const
    {
        return index < selected.size() ? selected[index].c_str() : nullptr;
    }

    static IdStringPtr kSelectEndMessage;

    // Test support: a hook that answers every dialog (null to remove it).
    static void setAnswerHook(AnswerHook hook);
    // The programs tried for a native dialog, by name (searched in PATH) or path;
    // zenity and kdialog by default.
    static void setNativeDialogPrograms(std::vector<std::string> programs);
    // The arguments that run `program` (zenity or kdialog syntax by its name) for `request`.
    static std::vector<std::string> nativeDialogCommand(const std::string& program, const Request& request);

private:
    CNewFileSelector(CFrame* parent, Style style);
    ~CNewFileSelector() override;
    void finish(std::optional<std::string> path);
    std::optional<std::optional<std::string>> runNative();
    bool showInFrame();

    CFrame* frame;
    Request request;
    CFileExtension defaultExtension;
    std::vector<CFileExtension> extensions;
    std::vector<std::string> selected;
    CallbackFunc callback;
    class CView* dialog = nullptr;
    bool allowMultiple = false;
    bool finished = false;
};

} // namespace VSTGUI
