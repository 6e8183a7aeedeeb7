// The control-tag table and the tags the pages' controls carry, checked against the core's
// parameter table (registration order, kinds of parameter, list entries).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>

#include "core/parametertable.h"
#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/conoffbutton.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/lib/controls/ctextedit.h"
#include "support/controlidnames.h"
#include "support/descriptionfixture.h"

using namespace VSTGUI;
using restest::ShippedEditorTest;

namespace {
// One editor-only tag: its name in the control-tags section and the number UIDescription must
// resolve it to.
struct EditorFunction
{
    const char* name;
    int32_t tag;
};
// Listed in the order these entries must follow the core controls at the end of the table.
const EditorFunction kEditorFunctions[] = {
    {"XY_TRACKPAD", 131073},       {"VECTOR_JOYSTICK", 131074}, {"PRESET_NAME", 131075},
    {"WRITE_PRESET_FILE", 131076}, {"SCALE_GUI_SIZE", 131077},
};

// Linear search of the core's bound table by id; null when the tag belongs to no core control, as
// with the editor-only tags.
const ControlDefinition* boundControl(int32_t tag)
{
    for (const ControlDefinition& definition : boundControlTable())
        if (static_cast<int32_t>(definition.id) == tag)
            return &definition;
    return nullptr;
}

// Counts comma-separated entries: "ON,OFF" has one comma and gives 2, a null list gives 0, and an
// empty string gives 1.
std::size_t entryCount(const char* entries)
{
    return entries ? 1 + std::count(entries, entries + std::strlen(entries), ',') : 0;
}

// Text edits derive from labels but take input, so they count as controls rather than as plain
// labels.
bool isPlainLabel(CControl* control)
{
    return dynamic_cast<CTextLabel*>(control) && !dynamic_cast<CTextEdit*>(control);
}

// Tag number -> tag name, from the description's table.
std::map<int32_t, std::string> tagNames()
{
    // std::stoi throws on tag text that is not a number, and a tag number written twice keeps the
    // later name.
    std::map<int32_t, std::string> names;
    for (const auto& [name, tag] : restest::controlTagEntries())
        names[std::stoi(tag)] = name;
    return names;
}
} // namespace

TEST(ControlTagTableTest, CoreControlsInRegistrationOrderThenTheEditorFunctions)
{
    const auto entries = restest::controlTagEntries();
    const auto registered = boundControlTable();
    ASSERT_EQ(registered.size(), 102u);
    // The table holds one row per core control, followed by the five editor functions.
    ASSERT_EQ(entries.size(), 102u + std::size(kEditorFunctions));
    std::map<std::string, uint32_t> idOfName;
    for (const auto& named : restest::controlIDNames())
        idOfName[named.name] = named.id;
    // The map is keyed by name, so a size of 102 also shows that no name in controlIDNames
    // repeats.
    ASSERT_EQ(idOfName.size(), 102u);

    auto description = restest::loadDescription();
    // For each core row, the name must be an enumerator and its value must match the registered
    // control at the same index. The tag text must be that value in decimal, and UIDescription
    // must resolve the name to it.
    for (std::size_t i = 0; i < registered.size(); ++i) {
        const auto& [name, tag] = entries[i];
        SCOPED_TRACE(name);
        const auto named = idOfName.find(name);
        ASSERT_NE(named, idOfName.end()) << "not a controlID enumerator";
        EXPECT_EQ(named->second, registered[i].id) << "entry " << i << " out of registration order";
        EXPECT_EQ(tag, std::to_string(named->second));
        EXPECT_EQ(description->getTagForName(name.c_str()), static_cast<int32_t>(named->second));
    }
    for (std::size_t j = 0; j < std::size(kEditorFunctions); ++j) {
        const auto& [name, tag] = entries[registered.size() + j];
        EXPECT_EQ(name, kEditorFunctions[j].name);
        EXPECT_EQ(description->getTagForName(name.c_str()), kEditorFunctions[j].tag) << name;
    }
    // The SCALE_GUI_SIZE number must equal the id of the core's scale definition.
    EXPECT_EQ(description->getTagForName("SCALE_GUI_SIZE"), static_cast<int32_t>(scaleGuiDefinition().id));
}

TEST_F(ShippedEditorTest, EveryTaggedControlShowsAParameterOfItsKindAndLabelsHaveNoTag)
{
    const auto names = tagNames();
    CBitmap* lit = description->getBitmap("Red");
    CBitmap* litAbove = description->getBitmap("Red_Invert");
    std::set<CControl*> expectedTagged;
    for (CControl* control : restest::viewsOf<CControl>(editor)) {
        const int32_t tag = control->getTag();
        // Plain labels must stay untagged at -1 and are otherwise skipped.
        if (isPlainLabel(control)) {
            EXPECT_EQ(tag, -1) << static_cast<CTextLabel*>(control)->getText().getString();
            continue;
        }
        // Every other control needs a tag that the table names.
        ASSERT_TRUE(names.count(tag)) << typeid(*control).name() << " with tag " << tag;
        expectedTagged.insert(control);
        SCOPED_TRACE(names.at(tag));
        const ControlDefinition* definition = boundControl(tag);
        if (dynamic_cast<CAnimKnob*>(control) || dynamic_cast<CTextEdit*>(control)) {
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->kind, ControlDefinition::Kind::number);
        } else if (auto* button = dynamic_cast<COnOffButton*>(control)) {
            ASSERT_NE(definition, nullptr);
            ASSERT_EQ(definition->kind, ControlDefinition::Kind::list);
            EXPECT_EQ(entryCount(definition->entries), 2u);
            // A list that starts with "ON" needs the LED lit at value 0.
            const bool onFirst = std::string(definition->entries).rfind("ON,", 0) == 0;
            EXPECT_EQ(button->getBackground(), onFirst ? litAbove : lit) << definition->entries;
        } else if (dynamic_cast<COptionMenu*>(control)) {
            // The menu bound to the scale tag is exempt from the definition checks; every other
            // menu needs a list of at least two entries.
            if (tag != static_cast<int32_t>(scaleGuiDefinition().id)) {
                ASSERT_NE(definition, nullptr);
                EXPECT_EQ(definition->kind, ControlDefinition::Kind::list);
                EXPECT_GE(entryCount(definition->entries), 2u);
            }
        } else if (dynamic_cast<CTextButton*>(control)) {
            EXPECT_EQ(names.at(tag), "WRITE_PRESET_FILE");
        } else if (dynamic_cast<CSegmentButton*>(control)) {
            EXPECT_EQ(names.at(tag), "controlID::m_uVIEW");
        } else {
            ADD_FAILURE() << "unexpected control class " << typeid(*control).name();
        }
    }
    // The controller heard every tagged control receive its tag: that is where the editor
    // binds it.
    EXPECT_EQ(std::set<CControl*>(controller.tagged.begin(), controller.tagged.end()), expectedTagged);
}

TEST_F(ShippedEditorTest, ControlsOfAGroupCarryTheGroupsTag)
{
    int groups = 0;
    for (CViewContainer* group : restest::viewsOf<CViewContainer>(editor)) {
        std::vector<CControl*> controls;
        for (uint32_t i = 0; i < group->getNbViews(); ++i)
            if (auto* control = dynamic_cast<CControl*>(group->getView(i)); control && !isPlainLabel(control))
                controls.push_back(control);
        // A group is recognised by its shape: a container narrower than 100 with at least one
        // non-label control directly inside. Wide containers such as the 890-wide pages never
        // qualify.
        const bool isGroup = group->getWidth() < 100 && !controls.empty();
        if (!isGroup)
            continue;
        ++groups;
        for (CControl* control : controls)
            EXPECT_EQ(control->getTag(), controls.front()->getTag());
    }
    // Exactly 90 such groups are expected across all pages.
    EXPECT_EQ(groups, 90);
}

TEST_F(ShippedEditorTest, EveryParameterHasAControlButTheRightCopiesOfTheSharedSwitches)
{
    std::set<std::string> shown;
    const auto names = tagNames();
    for (CControl* control : restest::viewsOf<CControl>(editor))
        if (control->getTag() != -1)
            shown.insert(names.at(control->getTag()));
    std::set<std::string> expected;
    for (const auto& [tag, name] : names)
        expected.insert(name);
    // These six table names are expected to have no control anywhere in the editor.
    for (const char* unused : {"controlID::m_uPAOFFONR", "controlID::m_uCabONOFFR", "controlID::m_uVintModR",
                               "XY_TRACKPAD", "VECTOR_JOYSTICK", "PRESET_NAME"})
        expected.erase(unused);
    // Set equality also fails on a control bound to a name outside the expected set.
    EXPECT_EQ(shown, expected);
}

namespace {
struct PlacedControl
{
    CControl* control;
    CRect onPage;
};

void collectPlaced(CView* view, CPoint offset, std::vector<PlacedControl>& placed)
{
    // Offsets accumulate down the tree, so each rect is in page coordinates: a container at (100,
    // 50) holding a child at (10, 10) places the child at (110, 60).
    const CRect rect = CRect(view->getViewSize()).offset(offset.x, offset.y);
    if (auto* control = dynamic_cast<CControl*>(view))
        placed.push_back({control, rect});
    // Children follow their parent in the list, so two pages built alike give the same order; the
    // mirrored test relies on this when it pairs controls by index.
    if (CViewContainer* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collectPlaced(container->getView(i), rect.getTopLeft(), placed);
}

std::vector<PlacedControl> placedControls(CView* page)
{
    std::vector<PlacedControl> placed;
    collectPlaced(page, CPoint(), placed);
    return placed;
}

std::string rightCopy(const std::string& name)
{
    // "controlID::m_dVolume" becomes "controlID::m_dVolumeR".
    return name + "R";
}

std::string secondStage(std::string name)
{
    // Only the first "LS1" is replaced: "controlID::m_dLS1Push" becomes "controlID::m_dLS2Push",
    // and a name without "LS1" is returned unchanged.
    if (const auto at = name.find("LS1"); at != std::string::npos)
        name.replace(at, 3, "LS2");
    return name;
}
} // namespace

// Each page that repeats another for the other channel or stage has the same controls at
// the same places, bound to the matching controls of that channel or stage.
TEST_F(ShippedEditorTest, MirroredPagesBindTheMatchingControls)
{
    struct Pair
    {
        int page;
        int copy;
        std::function<std::string(const std::string&)> nameOfCopy;
    };
    // Page 2 is checked twice, against page 3 through rightCopy and against page 4 through
    // secondStage.
    const Pair pairs[] = {{0, 1, rightCopy}, {2, 3, rightCopy}, {2, 4, secondStage},
                          {4, 5, rightCopy}, {6, 7, rightCopy}, {8, 9, rightCopy}};
    const auto names = tagNames();
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(restest::kPageTemplates[pair.page] + " / " + restest::kPageTemplates[pair.copy]);
        const auto original = placedControls(pages->getView(pair.page));
        const auto copy = placedControls(pages->getView(pair.copy));
        // Controls are paired by their position in traversal order, so both pages must hold the
        // same number of controls.
        ASSERT_EQ(original.size(), copy.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            CControl* a = original[i].control;
            CControl* b = copy[i].control;
            EXPECT_EQ(typeid(*a), typeid(*b));
            EXPECT_EQ(original[i].onPage, copy[i].onPage);
            // An untagged control must be untagged on the copy as well, since there is no name to
            // map.
            if (a->getTag() == -1) {
                EXPECT_EQ(b->getTag(), -1);
                continue;
            }
            ASSERT_TRUE(names.count(b->getTag()));
            EXPECT_EQ(names.at(b->getTag()), pair.nameOfCopy(names.at(a->getTag())));
        }
    }
}
