#pragma once
// The save dialog the editor's writers share. UI thread; blocks until the user answers.
#include <string>

namespace VSTGUI {

class CFrame;

// The file the user chose, or the empty text when the dialog was cancelled or could not be
// shown. `initialDirectory` may be empty (the dialog's own choice).
std::string chooseSaveFile(CFrame* parent, const char* title, const char* defaultName,
                           const std::string& initialDirectory = {});

}  // namespace VSTGUI
