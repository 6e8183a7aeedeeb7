// The shipped editor at the screen scales of HiDPI desktops (150 % and 200 %), used as a user
// would: clicks, drags and the wheel in window pixels, wherever the drawn control lies. Each
// use must reach the same control and report the same change as at 100 %; a drag over the same
// stretch of the drawn control moves it as far; a menu's list opens at its menu; the preset
// writer's dialog takes its typed path and its button; a tooltip shows at the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/controlids.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/optionmenupopup.h"
#include "gui/lib/files/cnewfileselector.h"
#include "gui/lib/files/filedialogview.h"
#include "gui/lib/vstkeycode.h"
#include "gui/platform/headless/manualclock.h"
#include "support/editorfixture.h"

using namespace VSTGUI;
using editortest::EditorTest;

namespace {

constexpr int kStage1L = 2;
constexpr int kOptions = 10;

// A page tab's centre, at 100 %.
CPoint tabCentre(int page)
{
    return CPoint((2 * page + 1) * 890.0 / 24, 515);
}

// What a run of the user's actions left: every change the plug-in heard, the preset file, and
// what the test saw on the way (in 100 % coordinates, so the runs compare).
struct Outcome
{
    std::vector<std::pair<int32_t, double>> changes;
    std::string presetFile;
    std::vector<std::string> seen;
};

class ScaledEditorInput : public EditorTest
{
protected:
    void TearDown() override
    {
        CNewFileSelector::setNativeDialogPrograms({"zenity", "kdialog"});
        EditorTest::TearDown();
    }
    // A fresh plug-in side and the shipped editor at the screen scale `factor`.
    void openAt(double factor)
    {
        EditorTest::TearDown();
        EditorTest::SetUp();
        zoom = factor;
        gui = std::make_unique<editortest::InspectableGUI>(SHIPPED_DESCRIPTION);
        gui->applyContentScaleFactor(factor);
        ASSERT_TRUE(gui->open("Editor", nullptr, &parameters, PlatformType::kHeadless, connector.get()));
        ASSERT_EQ(frame()->getViewSize(), CRect(0, 0, 890 * factor, 525 * factor));
    }
    // A point of the design (100 %) as the window shows it.
    CPoint onScreen(const CPoint& design) const { return CPoint(design.x * zoom, design.y * zoom); }
    // The centre of a view in the design's coordinates.
    static CPoint designCentre(const CView* view)
    {
        return view->localToFrame(view->getViewSize().getCenter());
    }
    void clickTab(int page) { platform()->click(onScreen(tabCentre(page))); }
    static std::string sizeText(const CRect& r)
    {
        std::ostringstream text;
        text << r.left << "," << r.top << " " << r.getWidth() << "x" << r.getHeight();
        return text.str();
    }

    // Everything a user does in one sitting; `path` is where the preset goes.
    Outcome useTheEditor(const std::string& path)
    {
        Outcome outcome;
        // Main page: the Volume knob dragged 60 design pixels left, a wheel step on Bass, and
        // a tooltip on Gain.
        const CPoint volume(712, 318);
        platform()->drag(onScreen(volume), onScreen(volume + CPoint(-60, 0)), kLButton, 3);
        platform()->wheel(onScreen(CPoint(432, 318)), 1.f);
        CControl* gain = control(m_dGain);
        gain->setTooltipText("Gain");
        const CPoint pointer = designCentre(gain);
        platform()->mouseMoved(onScreen(pointer));
        Headless::clock().advance(1100);
        CView* tip = frame()->getView(frame()->getNbViews() - 1);
        const CRect tipRect = tip->getViewSize();
        outcome.seen.push_back("tooltip at pointer + " + sizeText(CRect(tipRect).offset(-pointer.x, -pointer.y)));
        platform()->mouseExited();

        // Stage 1 L: the "Boost" switch, and a value typed into the Threshold field.
        clickTab(kStage1L);
        platform()->click(onScreen(designCentre(control(m_uLS1GCondOFFON))));
        CControl* field = control(m_dLS1GCTh, 1);  // the knob's field
        platform()->click(onScreen(designCentre(field)));
        platform()->pressKey(VKEY_BACK);
        platform()->typeText("0.5");
        platform()->pressKey(VKEY_RETURN);

        // Options: the Tonestack menu opens its list below itself; the third entry is picked.
        clickTab(kOptions);
        auto* menu = control<COptionMenu>(m_uVintMod);
        platform()->click(onScreen(designCentre(menu)));
        auto* list = dynamic_cast<OptionMenuPopup*>(frame()->getModalView());
        if (!list) {
            ADD_FAILURE() << "the menu's list did not open";
            return outcome;
        }
        const CPoint menuBottomLeft = menu->localToFrame(menu->getViewSize().getBottomLeft());
        outcome.seen.push_back("list at menu + " +
                               sizeText(CRect(list->getViewSize()).offset(-menuBottomLeft.x, -menuBottomLeft.y)));
        platform()->click(onScreen(list->entryRect(2).getCenter()));

        // "Write Preset": the editor's own dialog; the user types the path and clicks "Save".
        platform()->setModalPump([this, &path](HeadlessFrame& user) {
            auto* dialog = dynamic_cast<FileDialogView*>(frame()->getModalView());
            if (!dialog)
                return false;
            for (int i = 0; i < 80; ++i)
                user.pressKey(VKEY_BACK);
            user.typeText(path);
            user.click(onScreen(dialog->acceptButtonRect().getCenter()));
            return true;
        });
        platform()->click(onScreen(designCentre(control(WRITE_PRESET_FILE))));
        platform()->setModalPump(nullptr);

        for (const auto& change : connector->changes)
            outcome.changes.emplace_back(change.tag, change.actual);
        std::ifstream written(path);
        outcome.presetFile.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
        return outcome;
    }

    double zoom = 1.0;
};

TEST_F(ScaledEditorInput, AtEveryScaleInputReachesTheControlUnderThePointerAndDoesWhatItDoesAt100Percent)
{
    CNewFileSelector::setNativeDialogPrograms({});  // the editor's own dialog, inside the frame
    std::vector<Outcome> outcomes;
    for (double factor : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(factor);
        openAt(factor);
        const std::string path = std::string(EDITOR_TEST_OUTPUT) + "/scaled_input_preset.txt";
        std::remove(path.c_str());
        outcomes.push_back(useTheEditor(path));
    }
    const Outcome& at100 = outcomes.front();
    // What happened at 100 %: each action reached its own control.
    std::vector<int32_t> tags;
    for (const auto& [tag, actual] : at100.changes)
        if (tags.empty() || tags.back() != tag)
            tags.push_back(tag);
    EXPECT_EQ(tags, (std::vector<int32_t>{m_dVolume, m_dBass, m_uVIEW, m_uLS1GCondOFFON, m_dLS1GCTh, m_uVIEW, m_uVintMod}));
    EXPECT_EQ(at100.changes[3].first, m_dBass) << "the wheel step came after the three drag moves";
    EXPECT_NE(at100.presetFile.find("scaled_input_preset"), std::string::npos) << "the preset was written";
    ASSERT_EQ(at100.seen.size(), 2u);
    EXPECT_EQ(at100.seen[0].rfind("tooltip at pointer + 0,20 ", 0), 0u) << at100.seen[0];
    EXPECT_EQ(at100.seen[1].rfind("list at menu + 0,0 ", 0), 0u) << at100.seen[1];

    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "150 %" : "200 %");
        ASSERT_EQ(outcomes[i].changes.size(), at100.changes.size());
        for (std::size_t k = 0; k < at100.changes.size(); ++k) {
            EXPECT_EQ(outcomes[i].changes[k].first, at100.changes[k].first) << k;
            EXPECT_NEAR(outcomes[i].changes[k].second, at100.changes[k].second, 1e-6) << k;
        }
        EXPECT_EQ(outcomes[i].presetFile, at100.presetFile);
        EXPECT_EQ(outcomes[i].seen, at100.seen);
    }
}

} // namespace
