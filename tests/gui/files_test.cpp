/*
 * Checks CFileStream on raw byte writes, truncation, appending, read-only streams and failed
 * opens, then drives CNewFileSelector through each way it can get an answer. The answer hook is
 * tried first, then external dialog programs and then the in-frame FileDialogView. Those selector
 * settings are static, so the fixture restores them after every test. External programs are
 * checked in two ways: by the argument vectors nativeDialogCommand builds, and by running an
 * executable script that logs what it receives.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "gui/lib/files/cfilestream.h"
#include "gui/lib/files/cnewfileselector.h"
#include "gui/lib/files/filedialogview.h"
#include "support/headlessfixture.h"
#include "support/tempfile.h"

using namespace VSTGUI;

namespace {

TEST(FileStream, WritesRawBytesTruncatesAndAppends)
{
    // The file starts with 26 bytes, more than the new stream writes, so a tail that survived
    // truncation would show in the read-back.
    guitest::TempFile file("stream.txt", "old content that is longer");
    {
        CFileStream stream;
        ASSERT_TRUE(stream.open(file.path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        // A brace-initialised char array gets no terminator, so sizeof is 6 and the zero, newline
        // and carriage-return bytes are all written.
        const char bytes[] = {'a', '\n', '\0', '\r', '\n', 'b'};
        EXPECT_EQ(stream.writeRaw(bytes, sizeof(bytes)), sizeof(bytes));
        EXPECT_TRUE(stream << std::string("\tend\n"));
    }
    // The six raw bytes plus the five streamed characters make 11; the explicit length keeps the
    // embedded zero inside the expected string.
    EXPECT_EQ(file.read(), std::string("a\n\0\r\nb\tend\n", 11)) << "no line-end translation, zero bytes kept";
    {
        CFileStream stream;
        ASSERT_TRUE(stream.open(file.path.c_str(), CFileStream::kWriteMode));
        stream << std::string("+");
    }
    EXPECT_EQ(file.read().back(), '+') << "without truncation, writes append";

    CFileStream reader;
    ASSERT_TRUE(reader.open(file.path.c_str(), CFileStream::kReadMode));
    char first[2] = {};
    EXPECT_EQ(reader.readRaw(first, 2), 2u);
    EXPECT_EQ(std::string(first, 2), "a\n");
    EXPECT_EQ(reader.writeRaw("x", 1), 0u) << "a read-only stream writes nothing";
    // The 11 bytes from the first stream plus the appended plus sign put the end at offset 12.
    EXPECT_EQ(reader.seek(0, CFileStream::SeekMode::kSeekEnd), 12);

    CFileStream nowhere;
    // A missing parent folder makes open fail, and a stream that never opened writes nothing.
    EXPECT_FALSE(nowhere.open("/no/such/folder/file.txt", CFileStream::kWriteMode | CFileStream::kTruncateMode));
    EXPECT_EQ(nowhere.writeRaw("x", 1), 0u);
}

// Restores the selector's process-wide settings after each test.
class FileSelectorTest : public guitest::HeadlessFixture
{
protected:
    // Puts back a null hook and the zenity-then-kdialog order before the fixture's own teardown,
    // so no test inherits another's settings.
    void TearDown() override
    {
        CNewFileSelector::setAnswerHook(nullptr);
        CNewFileSelector::setNativeDialogPrograms({"zenity", "kdialog"});
        guitest::HeadlessFixture::TearDown();
    }
};

TEST_F(FileSelectorTest, AnswerHookStandsInForTheUser)
{
    CNewFileSelector::Request seen{};
    std::optional<std::string> answer = "/tmp/Crunch.txt";
    // The lambda captures seen and answer by reference, so it records each request and returns
    // whatever answer holds when runModal calls it.
    CNewFileSelector::setAnswerHook([&](const CNewFileSelector::Request& r) {
        seen = r;
        return answer;
    });
    auto selector = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile));
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName("Preset_X.txt");
    ASSERT_TRUE(selector->runModal());
    EXPECT_EQ(seen.style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(seen.title, "Save Preset File");
    EXPECT_EQ(seen.defaultSaveName, "Preset_X.txt");
    ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/Crunch.txt");
    EXPECT_EQ(selector->getSelectedFile(1), nullptr);

    // An empty optional acts as a cancelled dialog: runModal returns false and the earlier
    // selection is cleared.
    answer = std::nullopt;
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
}

TEST_F(FileSelectorTest, NativeDialogCommandsKeepEachArgumentWhole)
{
    CNewFileSelector::Request save{CNewFileSelector::kSelectSaveFile, "Save Preset File", "/home/me/My Presets",
                                   "Preset_X.txt"};
    // For zenity, the title is one --title= element, saving adds --save and --confirm-overwrite,
    // and --filename joins the directory and the default name with a slash, keeping the space
    // inside one element.
    EXPECT_EQ(CNewFileSelector::nativeDialogCommand("zenity", save),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Save Preset File", "--save",
                                        "--confirm-overwrite", "--filename=/home/me/My Presets/Preset_X.txt"}));
    // Given as a full path, kdialog stays first but still gets its own form: --title and the title
    // as two elements, then --getsavefilename with the joined path.
    EXPECT_EQ(CNewFileSelector::nativeDialogCommand("/usr/bin/kdialog", save),
              (std::vector<std::string>{"/usr/bin/kdialog", "--title", "Save Preset File", "--getsavefilename",
                                        "/home/me/My Presets/Preset_X.txt"}));
    // With an empty title, directory and name, kdialog starts in ".", and zenity gets neither a
    // title nor a filename argument.
    CNewFileSelector::Request folder{CNewFileSelector::kSelectDirectory, "", "", ""};
    EXPECT_EQ(CNewFileSelector::nativeDialogCommand("kdialog", folder),
              (std::vector<std::string>{"kdialog", "--getexistingdirectory", "."}));
    EXPECT_EQ(CNewFileSelector::nativeDialogCommand("zenity", folder),
              (std::vector<std::string>{"zenity", "--file-selection", "--directory"}));
}

TEST_F(FileSelectorTest, NativeDialogProgramRunsWithoutAShell)
{
    // A stand-in for zenity: records its arguments, answers with the offered file name or
    // cancels (exit status 1) when the title says so.
    guitest::TempFile arguments("zenity_arguments.txt");
    // The script appends each argument as its own line to the arguments file. It exits with 1 when
    // its second argument, the --title= one, contains Cancel. Otherwise it prints the value of
    // --filename= as the chosen path.
    guitest::TempFile fakeZenity("fake_zenity",
                                 "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + arguments.path + "'; done\n"
                                 "case \"$2\" in *Cancel*) exit 1;; esac\n"
                                 "for a in \"$@\"; do case \"$a\" in --filename=*) echo \"${a#--filename=}\";; esac; done\n");
    chmod(fakeZenity.path.c_str(), 0755);
    // The first entry does not exist, so a successful run shows the selector moving on to the next
    // program in the list.
    CNewFileSelector::setNativeDialogPrograms({"/no/such/kdialog", fakeZenity.path});

    auto selector = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile));
    // A shell would split this title at the semicolon and expand $HOME; the log check below shows
    // that it arrives literally.
    selector->setTitle("Save Preset File; rm -rf $HOME");
    selector->setInitialDirectory("/tmp/with space");
    selector->setDefaultSaveName("Preset_X.txt");
    ASSERT_TRUE(selector->runModal());
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/with space/Preset_X.txt");
    EXPECT_NE(arguments.read().find("--title=Save Preset File; rm -rf $HOME\n"), std::string::npos)
        << "the title reaches the program as one untouched argument";

    // The second argument now contains Cancel, so the script exits with 1 and the selector reports
    // a cancel.
    selector->setTitle("Cancel please");
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
}

TEST_F(FileSelectorTest, DialogOfOurOwnInsideTheFrame)
{
    CNewFileSelector::setNativeDialogPrograms({});
    openFrame(400, 300, 1.25);

    // The user types a path and presses Return.
    platform->setModalPump([](HeadlessFrame& user) {
        // Forty backspaces clear the offered name before the typed path replaces it.
        for (int i = 0; i < 40; ++i)
            user.pressKey(VKEY_BACK);
        user.typeText("/tmp/Big.Lead.txt");
        user.pressKey(VKEY_RETURN);
        return true;
    });
    auto selector = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile));
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName("Preset_X.txt");
    ASSERT_TRUE(selector->runModal());
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/Big.Lead.txt");
    EXPECT_EQ(frame->getModalView(), nullptr) << "the dialog is gone";

    // Escape cancels; a user who does nothing (no pump) cancels too.
    platform->setModalPump([](HeadlessFrame& user) {
        user.pressKey(VKEY_ESCAPE);
        return true;
    });
    EXPECT_FALSE(selector->runModal());
    platform->setModalPump(nullptr);
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(frame->getModalView(), nullptr);
    // Only the owned() holder still references the selector after the cancelled runs.
    EXPECT_EQ(selector->getNbReference(), 1) << "no reference is left behind by a cancelled dialog";

    // Without waiting: the offered name is accepted with a click on "Save".
    std::string chosen;
    auto later = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile));
    later->setInitialDirectory("/tmp");
    later->setDefaultSaveName("Preset_X.txt");
    // run returns as soon as the dialog is shown; the callback fires later, when the dialog is
    // accepted.
    ASSERT_TRUE(later->run([&](CNewFileSelector* s) { chosen = s->getNumSelectedFiles() ? s->getSelectedFile(0) : ""; }));
    auto* dialog = dynamic_cast<FileDialogView*>(frame->getModalView());
    ASSERT_NE(dialog, nullptr);
    // The button's centre is in frame coordinates and is converted to a window point for the
    // 1.25-scaled frame.
    platform->click(toWindow(dialog->acceptButtonRect().getCenter()));
    EXPECT_EQ(chosen, "/tmp/Preset_X.txt");
}

} // namespace
