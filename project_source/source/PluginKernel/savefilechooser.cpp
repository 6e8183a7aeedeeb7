/*
 * Shows a modal save dialog and returns the chosen path. The result is empty when the selector
 * cannot be created, the dialog is cancelled, or no file is reported.
 */
#include "PluginKernel/savefilechooser.h"

#include "gui/lib/files/cnewfileselector.h"

namespace VSTGUI {

std::string chooseSaveFile(CFrame* parent, const char* title, const char* defaultName,
                           const std::string& initialDirectory) {
  CNewFileSelector* selector = CNewFileSelector::create(parent, CNewFileSelector::kSelectSaveFile);
  if (!selector) return {};
  selector->setTitle(title);
  if (!initialDirectory.empty()) selector->setInitialDirectory(initialDirectory);
  selector->setDefaultSaveName(defaultName);
  std::string path;
  if (selector->runModal() && selector->getNumSelectedFiles() > 0)
    if (const char* chosen = selector->getSelectedFile(0)) path = chosen;
  // forget releases the selector whether or not a file was chosen.
  selector->forget();
  return path;
}

}  // namespace VSTGUI
