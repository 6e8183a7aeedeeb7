// The built bundle's editor as a host sees a user's edits: every performEdit inside a
// beginEdit/endEdit of its parameter (touch automation and undo are built from these), one
// gesture for each kind of control the shipped editor has, none for changes the user did
// not make, and no gesture left open when the editor closes under a held mouse button.
// Input goes straight to the editor's window (X11, under Xvfb in CI); skipped without an X
// display.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/plugininstance.h"

#include <gtest/gtest.h>

#include "tests/support/gesturelog.h"
#include "tests/support/keptproductmodule.h"
#include "support/editorsessiontools.h"  // after gtest (Xlib's macros)

#include <functional>
#include <memory>

using namespace Steinberg;
using testsupport::editTexts;
using testsupport::gestureFault;

namespace {

constexpr Vst::ParamID kVolume = 0;
constexpr Vst::ParamID kGain = 4;
constexpr Vst::ParamID kPage = 39;

// Places in the editor at 100 % (the shipped description's layout).
constexpr int kVolumeX = 712;  // the Volume knob of the main page
constexpr int kVolumeY = 318;
constexpr int kTabY = 515;     // the page selector along the bottom edge
int tabCentreX(int page)
{
    return (2 * page + 1) * 890 / 24;
}
constexpr int kStage1LPage = 2;
constexpr int kOptionsPage = 10;

std::vector<std::string> gesture(Vst::ParamID id, int performs)
{
    std::vector<std::string> texts{"begin " + std::to_string(id)};
    for (int i = 0; i < performs; ++i)
        texts.push_back("perform " + std::to_string(id));
    texts.push_back("end " + std::to_string(id));
    return texts;
}

class BundleGestureTest : public ::testing::Test
{
protected:
    // A fresh instance with its editor open; skips the test without an X display.
    void open()
    {
        session.reset();
        std::string error;
        instance = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        ASSERT_TRUE(instance) << error;
        session = vst3host::EditorSession::open(*instance, error);
        if (!session && error.rfind("no X display", 0) == 0)
            GTEST_SKIP() << error;
        ASSERT_TRUE(session) << error;
        session->runFor(std::chrono::milliseconds(150));
    }
    void TearDown() override
    {
        session.reset();
        instance.reset();
    }
    testsupport::SentInput input() const { return editortest::inputTo(*session); }
    void showPage(int page)
    {
        input().click(tabCentreX(page), kTabY);
        session->runFor(std::chrono::milliseconds(250));
    }
    const std::vector<vst3host::ComponentHandler::Edit>& edits() { return instance->handler().edits(); }

    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
};

TEST_F(BundleGestureTest, EveryKindOfControlEditsItsParameterInsideOneGesture)
{
    using Act = std::function<void(testsupport::SentInput&, vst3host::EditorSession&)>;
    const auto dragVolume = [](int pixels) {
        return [pixels](testsupport::SentInput& in, vst3host::EditorSession&) {
            in.press(kVolumeX, kVolumeY);
            in.drag(kVolumeX + pixels / 2, kVolumeY);
            in.drag(kVolumeX + pixels, kVolumeY);
            in.release(kVolumeX + pixels, kVolumeY);
        };
    };
    const auto pickNextEntry = [](int x, int y) {
        return [x, y](testsupport::SentInput& in, vst3host::EditorSession& editor) {
            in.click(x, y);
            editor.runFor(std::chrono::milliseconds(100));
            in.key(XK_Down);
            in.key(XK_Return);
        };
    };
    const struct
    {
        const char* name;
        int page;        // shown first; -1: the main page
        Act before;      // done before the host's record starts (may be empty)
        Act act;
        std::vector<std::string> expected;
    } cases[] = {
        {"knob drag", -1, {}, dragVolume(-60), gesture(kVolume, 2)},
        {"knob reset to its default (Control-click)", -1, dragVolume(40),
         [](auto& in, auto&) { in.click(kVolumeX, kVolumeY, ControlMask); }, gesture(kVolume, 1)},
        {"wheel, one gesture until the wheel rests", -1, {},
         [](auto& in, auto&) {
             in.press(kVolumeX, kVolumeY, Button4);
             in.press(kVolumeX, kVolumeY, Button4);
         },
         gesture(kVolume, 2)},
        {"page tab", -1, {}, [](auto& in, auto&) { in.click(tabCentreX(1), kTabY); }, gesture(kPage, 1)},
        {"on/off switch (Tonal Mods)", kOptionsPage, {}, [](auto& in, auto&) { in.click(518, 343); },
         gesture(105, 1)},
        {"menu pick (Tonestack)", kOptionsPage, {}, pickNextEntry(300, 310), gesture(5, 1)},
        {"menu pick (GUI Size)", kOptionsPage, {}, pickNextEntry(300, 275), gesture(131077, 1)},
        {"text entry (Stage 1 L, Threshold)", kStage1LPage, {},
         [](auto& in, auto& editor) {
             in.click(337, 346);
             editor.runFor(std::chrono::milliseconds(100));
             for (KeySym key : {XK_0, XK_period, XK_5, XK_Return})
                 in.key(key);
         },
         gesture(11, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (!session)
            return;
        testsupport::SentInput in = input();
        if (c.page >= 0)
            showPage(c.page);
        if (c.before) {
            c.before(in, *session);
            session->runFor(std::chrono::milliseconds(200));
        }
        const double volumeBefore = instance->normalizedValue(kVolume);
        instance->handler().clear();
        c.act(in, *session);
        session->runFor(std::chrono::milliseconds(700));  // past the wheel's rest
        EXPECT_EQ(editTexts(edits()), c.expected);
        EXPECT_EQ(gestureFault(edits()), "");
        if (c.expected.front() == "begin 0") {
            EXPECT_NE(instance->normalizedValue(kVolume), volumeBefore) << "the value moved";
        }
    }
}

TEST_F(BundleGestureTest, ChangesTheUserDidNotMakeSendNoGestureAndDoNotEndAHeldOne)
{
    open();
    if (!session)
        return;
    // Automation, a program change and a page change from the host: no gesture.
    instance->handler().clear();
    instance->setParameter(kGain, 0.7);
    ASSERT_EQ(instance->selectProgram(2), kResultOk);
    instance->setParameter(kPage, 0.0);
    session->runFor(std::chrono::milliseconds(200));
    EXPECT_EQ(editTexts(edits()), std::vector<std::string>{});

    // The same while the user holds the Volume knob: the gesture goes on to the release.
    const double atPress = instance->normalizedValue(kVolume);
    testsupport::SentInput mouse = input();
    mouse.press(kVolumeX, kVolumeY);
    mouse.drag(kVolumeX - 30, kVolumeY);
    session->runFor(std::chrono::milliseconds(100));
    instance->setParameter(kVolume, 0.9);
    ASSERT_EQ(instance->selectProgram(3), kResultOk);
    session->runFor(std::chrono::milliseconds(100));
    mouse.drag(kVolumeX - 60, kVolumeY);
    mouse.release(kVolumeX - 60, kVolumeY);
    session->runFor(std::chrono::milliseconds(300));

    EXPECT_EQ(editTexts(edits()), gesture(kVolume, 2));
    EXPECT_EQ(gestureFault(edits()), "");
    ASSERT_EQ(edits().size(), 4u);
    EXPECT_NEAR(edits()[2].value, atPress - 0.3, 0.02) << "the drag goes on from where the user held it";
}

TEST_F(BundleGestureTest, AnEditorClosedUnderAHeldButtonEndsTheGesture)
{
    for (const bool windowGoneFirst : {false, true}) {
        SCOPED_TRACE(windowGoneFirst ? "the host window destroyed first" : "removed");
        open();
        if (!session)
            return;
        instance->handler().clear();
        testsupport::SentInput mouse = input();
        mouse.press(kVolumeX, kVolumeY);
        mouse.drag(kVolumeX + 30, kVolumeY);
        session->runFor(std::chrono::milliseconds(100));
        if (windowGoneFirst) {
            session->window().destroy();
            session->runFor(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(editTexts(edits()), (std::vector<std::string>{"begin 0", "perform 0"}));
        session->close();
        EXPECT_EQ(editTexts(edits()), gesture(kVolume, 1));
        EXPECT_EQ(gestureFault(edits()), "");
    }
}

} // namespace
