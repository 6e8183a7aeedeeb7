// The "Write Preset" file: source statements that define one preset, written byte for byte
// through the save dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>

#include "PluginKernel/numbertext.h"
#include "PluginKernel/presetsourcetext.h"
#include "core/controlids.h"
#include "gui/lib/controls/ctextbutton.h"
#include "support/editorfixture.h"
#include "../gui/support/tempfile.h"

using namespace VSTGUI;
using editortest::EditorTest;
using editortest::userSetsValue;

namespace {

// Splits on '\n' with getline, so a final newline adds no element: text ending
// "addPreset(Preset_X);\n\n" gives a last line "" and nothing after it.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The name is the last path part with only its final extension dropped: backslashes also separate
// parts ("C:\\Presets\\Crunch.txt" gives "Crunch"), "Big.Lead.txt" keeps "Big.Lead", and a dot in
// a folder name ("/a.b/Clean") is no extension.
TEST(PresetSourceText, NamesComeFromTheFileNameWithoutItsLastExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Presets\\Crunch.txt", "Crunch"}, {"/home/me/Big.Lead.txt", "Big.Lead"}, {"Preset_X.txt", "Preset_X"},
        {"/tmp/NoPoint", "NoPoint"},           {"/a.b/Clean", "Clean"},               {"My Tone.txt", "My Tone"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(presetNameFromPath(path), name) << path;
}

TEST(PresetSourceText, NumbersPrintAsADefaultStreamPrintsThem)
{
    const std::pair<double, const char*> cases[] = {
        {static_cast<float>(0.26), "0.26"}, {4.0, "4"},           {44100.0, "44100"},  {0.0000001, "1e-07"},
        {1234567.0, "1.23457e+06"},         {-0.0, "-0"},         {0.1 + 0.2, "0.3"},  {-12.5, "-12.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(defaultStreamText(value), text) << value;
}

TEST_F(EditorTest, WritePresetWritesEveryParameterOfTheCurrentStateInRegistrationOrder)
{
    // Values set on the plug-in side before open are what the editor reads at open; they reappear
    // below as Bass's 0.75 and ToneL's 3.
    connector->setActual(m_dBass, 0.75f);
    connector->setActual(m_uToneL, 3.f);
    ASSERT_TRUE(open());
    // A folder per process id keeps concurrent test runs apart; it is removed as soon as the file
    // is read.
    const auto folder = std::filesystem::temp_directory_path() / ("editor_tests_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Preset_X.txt").string();
    // The next save dialog answers with this path, so pressing the button writes there without a
    // user.
    answerSaveDialogsWith(path);
    userSetsValue(control<CTextButton>(WRITE_PRESET_FILE), 1.f);

    // Binary mode keeps any '\r' in the text, so the LF-only check sees the bytes as written.
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(folder);
    EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends only";
    ASSERT_GE(text.size(), 2u);
    EXPECT_TRUE(text.ends_with("\n\taddPreset(Preset_X);\n\n")) << "ends with an empty line";

    const std::vector<std::string> lines = linesOf(text);
    const auto& core = editortest::sharedCore().parameters;
    ASSERT_EQ(core.size(), 103u);
    // Four header lines, one line per core parameter, then "addPreset" and the empty line: 4 + 103
    // + 2 = 109 lines, indices 0 to 108.
    ASSERT_EQ(lines.size(), 4 + core.size() + 2);
    EXPECT_EQ(lines[0], "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */");
    EXPECT_EQ(lines[1], "\t// --- Plugin Preset: Preset_X");
    EXPECT_EQ(lines[2], "\tPresetInfo* Preset_X = new PresetInfo(index++, \"Preset_X\");");
    EXPECT_EQ(lines[3], "\tinitPresetParameters(Preset_X->presetParameters);");
    EXPECT_EQ(lines[4], "\tsetPresetParameter(Preset_X->presetParameters, 0, 0.26);\t// --- Volume");
    EXPECT_EQ(lines[5], "\tsetPresetParameter(Preset_X->presetParameters, 1, 0.75);\t// --- Bass");
    // Index 4 + 102 is the last core parameter, "Scale GUI", with its value 3 (the "Normal" step).
    EXPECT_EQ(lines[4 + 102], "\tsetPresetParameter(Preset_X->presetParameters, 131077, 3);\t// --- Scale GUI");
    EXPECT_EQ(lines[107], "\taddPreset(Preset_X);");
    EXPECT_EQ(lines[108], "");

    // One line per plug-in parameter, in the core's order, none for the editor's own "Preset".
    for (std::size_t i = 0; i < core.size(); ++i) {
        // rfind(prefix, 0) == 0 is a starts-with test; the value itself is checked only where set
        // above.
        const std::string prefix = "\tsetPresetParameter(Preset_X->presetParameters, " +
                                   std::to_string(core[i]->controlID) + ", ";
        EXPECT_EQ(lines[4 + i].rfind(prefix, 0), 0u) << lines[4 + i];
        EXPECT_TRUE(lines[4 + i].ends_with(");\t// --- " + core[i]->name)) << lines[4 + i];
    }
    // ToneL was set to 3; a list parameter writes that index, not a normalized value.
    const std::string toneLine = "\tsetPresetParameter(Preset_X->presetParameters, 101, 3);\t// --- ToneL";
    EXPECT_NE(std::find(lines.begin(), lines.end(), toneLine), lines.end()) << "a list writes its index";
}

TEST_F(EditorTest, PresetFileIsReplacedAndNothingIsWrittenOnCancelOrAnUnopenablePath)
{
    ASSERT_TRUE(open());
    // The old file is far longer than any preset, so a write that did not truncate would leave
    // trailing 'x's.
    guitest::TempFile file("Rewrite.txt", std::string(100000, 'x'));
    answerSaveDialogsWith(file.path);
    gui->writePresetSourceFile();
    const std::string first = file.read();
    EXPECT_EQ(first.rfind("\tint index = 0;", 0), 0u);
    EXPECT_EQ(first.find("xxxx"), std::string::npos) << "the old content is gone";
    gui->writePresetSourceFile();
    // A second write to the same name gives the identical bytes: replaced, not appended.
    EXPECT_EQ(file.read(), first) << "writing the same name twice replaces the file";

    guitest::TempFile untouched("Cancelled.txt");
    // An empty answer stands for a cancelled dialog: no file may appear.
    answerSaveDialogsWith("");
    gui->writePresetSourceFile();
    EXPECT_FALSE(std::filesystem::exists(untouched.path));

    answerSaveDialogsWith("/no/such/folder/Preset.txt");
    gui->writePresetSourceFile();
    EXPECT_FALSE(std::filesystem::exists("/no/such/folder/Preset.txt"));
    // Writing a preset, even a failed one, sends no parameter change to the plug-in.
    EXPECT_TRUE(connector->changes.empty());
}

TEST_F(EditorTest, PresetWriterWithoutConnectorAsksNothing)
{
    // The second argument opens the editor without a connector; the writer then never asks for a
    // dialog.
    ASSERT_TRUE(open(EDITOR_TEST_DESCRIPTION, false));
    answerSaveDialogsWith("/tmp/never.txt");
    gui->writePresetSourceFile();
    EXPECT_TRUE(dialogRequests.empty());
}

} // namespace
