// Saving the description back to a file: only in design mode, asking for the file once.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/editorfixture.h"
#include "../gui/support/tempfile.h"

using namespace VSTGUI;
using editortest::EditorTest;
using editortest::InspectableGUI;

namespace {

// The value of `attribute` in the custom set `set` of the description saved at `path`.
std::string savedAttribute(const std::string& path, const char* set, const char* attribute)
{
    // Parses the saved file into a separate description, so each check reads what is on disk and
    // not the editor's own description in memory.
    auto saved = owned(new UIDescription(CResourceDescription(path)));
    if (!saved->parse())
        return "<not a description>";
    const UIAttributes* attributes = static_cast<const UIDescription&>(*saved).getCustomAttributes(set);
    const std::string* value = attributes ? attributes->getAttributeValue(attribute) : nullptr;
    // The two markers tell apart a file that does not parse and a missing set or attribute.
    // Neither can match a real saved value.
    return value ? *value : "<missing>";
}

TEST_F(EditorTest, DescriptionSaveDoesNothingOutsideDesignMode)
{
    ASSERT_TRUE(open());
    guitest::TempFile file("outside.uidesc");
    // A dialog answer is ready, yet nothing is asked and nothing is written. Outside design mode
    // both save and save-as do nothing.
    answerSaveDialogsWith(file.path);
    gui->saveDescription(true);
    gui->saveDescription(false);
    EXPECT_TRUE(dialogRequests.empty());
    EXPECT_FALSE(std::filesystem::exists(file.path));
}

TEST_F(EditorTest, DescriptionSaveAsksForAFileOnceThenSavesThereAgain)
{
    ASSERT_TRUE(open());
    gui->designMode = true;
    guitest::TempFile file("saved.uidesc");

    // An empty answer acts as cancelling the dialog, so no file is written and the editor still
    // has no path.
    answerSaveDialogsWith("");
    gui->saveDescription(false);
    ASSERT_EQ(dialogRequests.size(), 1u) << "no path yet: the dialog comes even without save-as";
    EXPECT_EQ(dialogRequests[0].title, "Save UIDescription File");
    EXPECT_EQ(dialogRequests[0].defaultSaveName, "PluginGUI.uidesc");
    EXPECT_FALSE(std::filesystem::exists(file.path)) << "cancelled";

    answerSaveDialogsWith(file.path);
    gui->saveDescription(false);
    ASSERT_EQ(dialogRequests.size(), 2u);
    // The saved description records its own file path in the TrevokEditor set, and the next plain
    // save reuses it.
    EXPECT_EQ(savedAttribute(file.path, "TrevokEditor", "Path"), file.path);
    // 800 by 600 is the editor size that the fixture's description starts with.
    EXPECT_EQ(savedAttribute(file.path, "UIEditController", "EditorSize"), "0,0,800,600");

    // A fractional width checks that the size is written as the plain number 1000.5.
    gui->editorWidth = 1000.5;
    gui->saveDescription(false);
    EXPECT_EQ(dialogRequests.size(), 2u) << "the recorded path is used without asking";
    EXPECT_EQ(savedAttribute(file.path, "UIEditController", "EditorSize"), "0,0,1000.5,600");

    gui->saveDescription(true);
    ASSERT_EQ(dialogRequests.size(), 3u) << "save-as always asks";
    // Save-as starts the dialog at the path recorded by the earlier save.
    EXPECT_EQ(dialogRequests[2].initialDirectory, file.path);
}

TEST(DescriptionSave, EditorSizeTextPrintsPlainNumbers)
{
    InspectableGUI gui(EDITOR_TEST_DESCRIPTION);
    EXPECT_EQ(gui.editorSizeText(), "0,0,1024,768");
    // A double just below 578.5 comes out as "578.5", without its long tail of digits.
    gui.editorWidth = 578.4999787807465;
    EXPECT_EQ(gui.editorSizeText(), "0,0,578.5,768");
}

} // namespace
