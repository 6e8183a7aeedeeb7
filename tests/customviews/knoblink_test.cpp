#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PluginKernel/knoblinkcontroller.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/uidescription/uidescription.h"
#include "support/editorfixture.h"
#include "support/headlessfixture.h"

using namespace VSTGUI;

namespace {

// The editor's side of the protocol: it hands out link controllers, records what reaches it
// and, like the editor's binding, gives the link switch its parameter's value when it is
// bound.
class LinkingEditor : public guitest::RecordingController
{
public:
    IController* createSubController(UTF8StringPtr name, const IUIDescription*) override
    {
        if (std::string(name).find("KnobLinkController") == std::string::npos)
            return nullptr;
        link = new KnobLinkController(this);
        return link;
    }
    KnobLinkController* link = nullptr;
};

class KnobLinkTest : public guitest::HeadlessFixture
{
protected:
    void build(const char* templateName, float switchValue)
    {
        openFrame(300, 100);
        description = owned(new UIDescription(CResourceDescription("CUSTOMVIEWS.UIDESC")));
        ASSERT_TRUE(description->parse());
        parent.onTagDidChange = [this, switchValue](CControl* control) {
            boundWithEditorAsListener += control->getListener() == &parent;
            if (control->getTag() == kLinkTag)
                control->setValue(switchValue);
        };
        CView* root = description->createView(templateName, &parent);
        ASSERT_NE(root, nullptr);
        frame->addView(root);
        std::vector<CView*> views;
        guitest::collectViews(root, views);
        for (CView* view : views)
            if (auto* knob = dynamic_cast<CKnobBase*>(view))
                knobs.push_back(knob);
        parent.clear();
    }
    // Drags knob `index` right by `pixels` (linear mode: 200 pixels for the whole range).
    void turn(std::size_t index, double pixels)
    {
        const CPoint centre = knobs.at(index)->getViewSize().getCenter();
        platform->drag(centre, centre + CPoint(pixels, 0));
    }
    std::vector<float> values() const
    {
        std::vector<float> all;
        for (CKnobBase* knob : knobs)
            all.push_back(knob->getValueNormalized());
        return all;
    }

    static constexpr int32_t kLinkTag = 20;
    LinkingEditor parent;
    SharedPointer<UIDescription> description;
    std::vector<CKnobBase*> knobs; // three animated knobs, then a plain one
    int boundWithEditorAsListener = 0;
};

TEST_F(KnobLinkTest, SwitchOnMakesTheAnimatedKnobsFollowAndReportThemBeforeTheMovedOne)
{
    build("Linked", 1.f);
    ASSERT_NE(parent.link, nullptr);
    EXPECT_TRUE(parent.link->isLinkEnabled());
    EXPECT_EQ(parent.link->getLinkedKnobs().size(), 3u);
    EXPECT_EQ(boundWithEditorAsListener, 5) << "every control was bound with the editor as its listener";
    for (CKnobBase* knob : knobs)
        EXPECT_EQ(knob->getListener(), parent.link);

    turn(1, 60);
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.3f, 0.3f, 0.3f, 0.f}));
    const std::vector<std::string> order{"value 21", "value 23", "value 22"};
    EXPECT_EQ(parent.entries("value"), order) << "the moved knob reaches the editor last";
    for (const auto& event : parent.values)
        EXPECT_TRUE(event.editing) << event.tag << ": each linked change is an edit";

    parent.clear();
    turn(3, 20);
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.3f, 0.3f, 0.3f, 0.1f})) << "a plain knob neither joins nor moves";
    EXPECT_EQ(parent.entries("value"), (std::vector<std::string>{"value 24"}));

    // Over a drag of several moves, each knob that follows stays in one edit from its first
    // move until the moved knob's edit ends, inside it.
    parent.clear();
    const CPoint centre = knobs[1]->getViewSize().getCenter();
    platform->drag(centre, centre + CPoint(-20, 0), kLButton, 3);
    const std::vector<std::string> log{
        "begin 22", "begin 21", "value 21", "begin 23", "value 23", "value 22", "value 21", "value 23", "value 22",
        "value 21", "value 23", "value 22", "end 21",   "end 23",   "end 22"};
    EXPECT_EQ(parent.log, log);
    for (CKnobBase* knob : knobs)
        EXPECT_FALSE(knob->isEditing());
}

TEST_F(KnobLinkTest, ADragWhileAnotherKnobsEditHoldsTheGroupLeavesNoKnobInAnEdit)
{
    // One knob's edit is open and has moved the group (a wheel turn that an extended knob
    // keeps open into a press), then another knob of the group is dragged: the first edit's
    // followers let go before the drag holds them, so every edit ends.
    build("Linked", 1.f);
    knobs[0]->beginEdit();
    knobs[0]->setValueNormalized(0.4f);
    knobs[0]->valueChanged();
    const CPoint centre = knobs[1]->getViewSize().getCenter();
    platform->drag(centre, centre + CPoint(20, 0), kLButton, 2);
    knobs[0]->endEdit();
    for (CKnobBase* knob : knobs)
        EXPECT_FALSE(knob->isEditing());
    for (const char* tag : {"21", "22", "23"}) {
        const auto count = [&](const std::string& kind) {
            return std::count(parent.log.begin(), parent.log.end(), kind + " " + tag);
        };
        EXPECT_EQ(count("begin"), count("end")) << tag;
        EXPECT_GE(count("begin"), 1) << tag;
    }
}

TEST_F(KnobLinkTest, SwitchOffLetsEachKnobMoveAloneAndSwitchingOnMovesNothing)
{
    build("Linked", 0.f);
    EXPECT_FALSE(parent.link->isLinkEnabled());
    turn(0, 40);
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.2f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(parent.entries("value"), (std::vector<std::string>{"value 21"}));

    parent.clear();
    platform->click(CPoint(30, 10));
    EXPECT_TRUE(parent.link->isLinkEnabled());
    EXPECT_EQ(parent.entries("value"), (std::vector<std::string>{"value 20"})) << "the switch reaches the editor";
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.2f, 0.f, 0.f, 0.f}));
    turn(2, 100);
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.5f, 0.5f, 0.5f, 0.f}));
}

TEST_F(KnobLinkTest, ChangesFromTheHostSideMoveTheGroupOnTheScreenOnly)
{
    build("Linked", 1.f);
    knobs[0]->setValueNormalized(0.8f);
    knobs[0]->valueChanged();
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.8f, 0.8f, 0.8f, 0.f}));
    for (const auto& event : parent.values)
        EXPECT_FALSE(event.editing) << event.tag << ": not an edit, so no parameter is written";
}

TEST_F(KnobLinkTest, WithoutASwitchTheGroupNeverLinks)
{
    build("LinkedWithoutSwitch", 1.f);
    EXPECT_EQ(parent.link->getLinkSwitch(), nullptr);
    turn(0, 40);
    EXPECT_THAT(values(), ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.2f, 0.f}));
}

} // namespace
