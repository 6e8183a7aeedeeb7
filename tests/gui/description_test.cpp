/*
 * Parses widgets.uidesc and checks what UIDescription makes of it: typed attribute reads, named
 * fonts, colours, gradients, bitmaps, tags and variables, custom attribute sections, the refusal
 * of broken documents, view creation through a controller, and saving. Most tests start from
 * loadWidgets. A test that builds views with createView holds the returned view and releases it
 * with forget at its end. The support controllers record every call they receive, so the order of
 * creation, verification and tag changes can be checked from their logs.
 */
#include <gtest/gtest.h>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cfontdesc.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/uidescription/uidescription.h"
#include "gui/uidescription/uiviewswitchcontainer.h"
#include "support/recordingcontroller.h"
#include "support/tempfile.h"

using namespace VSTGUI;

namespace {

// This is the description the asset generator writes with the knob strip embedded as base64. A
// failed parse is recorded as a test failure, but the object is still returned.
SharedPointer<UIDescription> loadWidgets()
{
    auto description = owned(new UIDescription(CResourceDescription("widgets.uidesc")));
    EXPECT_TRUE(description->parse());
    return description;
}

// Every view of the tree, depth first.
void collect(CView* view, std::vector<CView*>& views)
{
    // Each view is pushed before its children, so views[0] is always the view passed in.
    views.push_back(view);
    if (CViewContainer* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collect(container->getView(i), views);
}

// Returns every view under root, root included, that dynamic_cast finds to be a T, in depth-first
// order.
template <typename T>
std::vector<T*> viewsOf(CView* root)
{
    std::vector<CView*> all;
    collect(root, all);
    std::vector<T*> typed;
    for (CView* view : all)
        if (auto* t = dynamic_cast<T*>(view))
            typed.push_back(t);
    return typed;
}

TEST(UIAttributesTest, TypedGettersTellMissingEmptyAndMalformedApart)
{
    UIAttributes a;
    a.setAttribute("empty", "");
    a.setAttribute("int", "42");
    a.setAttribute("point", "890, 525");
    a.setAttribute("rect", "0, 0, 1024, 768");
    a.setAttribute("words", "a,b,,c");
    // An attribute set to the empty string exists and has an empty value; only a name that was
    // never set gives nullptr.
    ASSERT_NE(a.getAttributeValue("empty"), nullptr);
    EXPECT_EQ(*a.getAttributeValue("empty"), "");
    EXPECT_EQ(a.getAttributeValue("missing"), nullptr);

    struct Case
    {
        const char* text;
        bool integerOk;
        bool pointOk;
        bool rectOk;
    };
    // An integer needs only a leading number, so "7 dB" and "10.5, 3" pass, while "abc", "" and
    // "99999999999" fail; the last is beyond the int32_t maximum of 2147483647. A point needs
    // exactly two numbers and a rect exactly four, so "1,2,3,4" is a rect but not a point, and "1,
    // x" is neither.
    const Case cases[] = {
        {"42", true, false, false},         {" 7 ", true, false, false},      {"7 dB", true, false, false},
        {"abc", false, false, false},       {"", false, false, false},        {"10.5, 3", true, true, false},
        {"1,2,3,4", true, false, true},     {"1, x", true, false, false},     {"99999999999", false, false, false},
        {"inf, 2", false, false, false},
    };
    for (const Case& c : cases) {
        a.setAttribute("value", c.text);
        // The outputs start at -1, so a failed read that still wrote to them would show.
        int32_t integer = -1;
        CPoint point(-1, -1);
        CRect rect(-1, -1, -1, -1);
        EXPECT_EQ(a.getIntegerAttribute("value", integer), c.integerOk) << '"' << c.text << '"';
        EXPECT_EQ(a.getPointAttribute("value", point), c.pointOk) << '"' << c.text << '"';
        EXPECT_EQ(a.getRectAttribute("value", rect), c.rectOk) << '"' << c.text << '"';
        if (!c.pointOk) {
            EXPECT_EQ(point, CPoint(-1, -1)) << "a failed read leaves the value alone";
        }
    }
    CPoint size;
    ASSERT_TRUE(a.getPointAttribute("point", size));
    EXPECT_EQ(size, CPoint(890, 525));
    std::vector<std::string> words;
    // The empty word between the two commas is kept, which gives four words.
    ASSERT_TRUE(a.getStringArrayAttribute("words", words));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(UIDescriptionTest, ResourcesOfTheDescriptionResolve)
{
    auto d = loadWidgets();
    // Names that begin with "~ " give the built-in fonts and colours, such as kNormalFont and
    // kWhiteCColor, rather than entries of the document.
    EXPECT_EQ(d->getFont("~ NormalFont"), kNormalFont);
    CFontDesc* title = d->getFont("TitleFont");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSize(), 14);
    EXPECT_EQ(title->getStyle(), CFontDesc::kBoldFace);
    EXPECT_EQ(d->getFont("NoSuchFont"), nullptr);

    CColor colour;
    ASSERT_TRUE(d->getColor("kLightGreyCColor", colour));
    EXPECT_EQ(colour, CColor(0xc8, 0xc8, 0xc8, 0xff));
    ASSERT_TRUE(d->getColor("~ WhiteCColor", colour));
    EXPECT_EQ(colour, kWhiteCColor);
    // A colour can also be written as #RRGGBBAA, here red 0x10, green 0x20, blue 0x30 and alpha
    // 0x40. Seven hex digits, or a digit that is not hex, is refused.
    ASSERT_TRUE(d->getColor("#10203040", colour));
    EXPECT_EQ(colour, CColor(0x10, 0x20, 0x30, 0x40));
    EXPECT_FALSE(d->getColor("#1020304", colour));
    EXPECT_FALSE(d->getColor("#zz203040", colour));
    EXPECT_FALSE(d->getColor("NoSuchColour", colour));

    CGradient* gradient = d->getGradient("kDarkGreyCColor");
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->getColorStops().size(), 2u);
    EXPECT_EQ(gradient->getColorStops().begin()->second, CColor(0x64, 0x64, 0x64));

    CBitmap* knobs = d->getBitmap("Knobs");
    ASSERT_NE(knobs, nullptr);
    // The strip is 63 frames of 64 pixels stacked vertically, so it has 63 × 64 = 4032 rows.
    EXPECT_EQ(knobs->getWidth(), 64);
    EXPECT_EQ(knobs->getHeight(), 63 * 64);
    EXPECT_EQ(d->getBitmap("Knobs"), knobs) << "bitmaps are made once";
    CBitmap* fromModule = d->getBitmap("FromModule");
    ASSERT_NE(fromModule, nullptr) << "a bitmap without data comes from the module resource of its path";
    EXPECT_EQ(fromModule->getHeight(), 63 * 64);

    // Tag names map to numbers: Gain to 4 and Write to 0x20004 (131076). An unknown name gives -1.
    EXPECT_EQ(d->getTagForName("Gain"), 4);
    EXPECT_EQ(d->getTagForName("Write"), 0x20004);
    EXPECT_EQ(d->getTagForName("NoSuchTag"), -1);

    double spacing = 0;
    // Variables can be read as a double or as a string. The & in Caption comes back as a single
    // character.
    EXPECT_TRUE(d->getVariable("Spacing", spacing));
    EXPECT_EQ(spacing, 2.5);
    std::string caption;
    EXPECT_TRUE(d->getVariable("Caption", caption));
    EXPECT_EQ(caption, "hello & welcome");
}

TEST(UIDescriptionTest, CustomAttributesAndTemplateAttributes)
{
    auto d = loadWidgets();
    int32_t knobAction = 0;
    ASSERT_NE(d->getCustomAttributes("Settings"), nullptr);
    EXPECT_TRUE(d->getCustomAttributes("Settings")->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);
    CRect editorSize;
    EXPECT_TRUE(d->getCustomAttributes("UIEditController")->getRectAttribute("EditorSize", editorSize));
    EXPECT_EQ(editorSize, CRect(0, 0, 1024, 768));

    // With false, a missing section gives nullptr. With true, the section is made empty on the
    // first request, and the same object is handed back afterwards.
    EXPECT_EQ(d->getCustomAttributes("TrevokEditor", false), nullptr);
    UIAttributes* created = d->getCustomAttributes("TrevokEditor", true);
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->hasAttribute("Path"));
    EXPECT_EQ(d->getCustomAttributes("TrevokEditor", true), created) << "created once";

    // These are the attributes of the Editor template; its size of 300, 200 matches the view size
    // that createView gives below.
    const UIAttributes* editor = d->getViewAttributes("Editor");
    ASSERT_NE(editor, nullptr);
    CPoint size;
    EXPECT_TRUE(editor->getPointAttribute("size", size));
    EXPECT_EQ(size, CPoint(300, 200));
    EXPECT_EQ(d->getViewAttributes("DesignerOnly"), nullptr) << "templates in the custom section are not templates";
}

TEST(UIDescriptionTest, BrokenDocumentsDoNotParse)
{
    // Three ways to fail: a template element that is never closed, a well-formed file whose root
    // is not vstgui-ui-description, and an empty file.
    const std::pair<const char*, const char*> documents[] = {
        {"not xml", "<vstgui-ui-description><template name=\"a\">"},
        {"wrong root", "<?xml version=\"1.0\"?><something-else/>"},
        {"empty", ""},
    };
    for (const auto& [what, text] : documents) {
        guitest::TempFile file("broken.uidesc", text);
        // TempFile writes the text to a file, and the description is pointed at that file's path.
        auto d = owned(new UIDescription(CResourceDescription(file.path)));
        EXPECT_FALSE(d->parse()) << what;
        // After a failed parse no template exists, so createView gives nullptr rather than a
        // partial view.
        EXPECT_EQ(d->createView("a", nullptr), nullptr) << what;
    }
    auto missing = owned(new UIDescription(CResourceDescription("/no/such/file.uidesc")));
    EXPECT_FALSE(missing->parse());
}

TEST(UIDescriptionTest, ATemplateThatIncludesItselfStopsInsteadOfRecursingForever)
{
    auto d = loadWidgets();
    // The Loop template includes itself. Creation still ends, and the caller releases the returned
    // view with forget.
    CView* view = d->createView("Loop", nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->asViewContainer()->getNbViews(), 0u) << "the self-inclusion is left out";
    view->forget();
}

TEST(UIDescriptionTest, ControllerProtocolAndAttributeOrder)
{
    auto d = loadWidgets();
    guitest::RecordingController controller;
    // What a binding sees when the tag arrives: every other attribute is already applied.
    controller.onTagDidChange = [&](CControl* control) {
        // These checks run inside the tag callback, so they see each control as it is when its tag
        // arrives. The segment button already has its three segments and maximum of 2, and the
        // knob already has its default value and 63 frames.
        EXPECT_EQ(control->getListener(), &controller) << "listener is set before the tag";
        if (auto* segments = dynamic_cast<CSegmentButton*>(control)) {
            EXPECT_EQ(segments->getSegmentCount(), 3u);
            EXPECT_EQ(segments->getMax(), 2.f);
        }
        if (auto* knob = dynamic_cast<CAnimKnob*>(control)) {
            EXPECT_EQ(knob->getDefaultValue(), 0.5f);
            EXPECT_EQ(knob->getNumSubPixmaps(), 63);
        }
        if (auto* edit = dynamic_cast<CTextEdit*>(control)) {
            EXPECT_EQ(edit->getText(), "1234.56");
        }
    };
    CView* editor = d->createView("Editor", &controller);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getViewSize(), CRect(0, 0, 300, 200));

    // Asked once per element, verified once per element after its subtree.
    const auto creates = controller.entries("create ");
    const auto verifies = controller.entries("verify ");
    EXPECT_EQ(creates.size(), verifies.size());
    EXPECT_EQ(creates.front(), "create CViewContainer");
    EXPECT_EQ(verifies.back(), "verify CViewContainer") << "the root is verified last";
    // Gives the index of the first log line equal to entry. A missing entry gives log.size(),
    // which makes the order check below fail.
    auto position = [&](const std::string& entry) {
        return std::find(controller.log.begin(), controller.log.end(), entry) - controller.log.begin();
    };
    EXPECT_LT(position("verify CAnimKnob"), position("verify CSegmentButton"));
    EXPECT_EQ(controller.entries("tag did change").size(), 6u) << "every control with a tag, on every page";
    editor->forget();
}

class PageController : public guitest::RecordingController
{
public:
    // Counts the living instances in a counter owned elsewhere. The constructor adds one and the
    // destructor takes one away, so the counter shows whether the view tree has deleted this
    // controller.
    explicit PageController(int& alive) : aliveCount(alive) { ++aliveCount; }
    ~PageController() override { --aliveCount; }
    int& aliveCount;
};

class SubControllerParent : public guitest::RecordingController
{
public:
    // Records every sub-controller name the description asks for. It makes a PageController only
    // for "PageController" and gives nullptr for any other name. The object is kept in sub and is
    // deleted together with the views, as the test below shows.
    IController* createSubController(UTF8StringPtr name, const IUIDescription*) override
    {
        requested.push_back(name);
        return std::string(name) == "PageController" ? (sub = new PageController(alive)) : nullptr;
    }
    std::vector<std::string> requested;
    PageController* sub = nullptr;
    int alive = 0;
};

TEST(UIDescriptionTest, SubControllerRunsItsSubtreeAndDiesWithItsView)
{
    auto d = loadWidgets();
    SubControllerParent parent;
    CView* editor = d->createView("Editor", &parent);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(parent.requested, std::vector<std::string>{"PageController"});
    ASSERT_EQ(parent.alive, 1);
    // Each control the sub-controller recorded has the sub-controller, not parent, as its
    // listener, and there are two such controls.
    for (CControl* control : parent.sub->tagged)
        EXPECT_EQ(control->getListener(), parent.sub) << "controls of the subtree listen to the sub-controller";
    EXPECT_EQ(parent.sub->tagged.size(), 2u);
    // Releasing the editor destroys the sub-controller along with its views, so alive falls back
    // to 0.
    editor->forget();
    EXPECT_EQ(parent.alive, 0);
}

TEST(UIDescriptionTest, ViewSwitchBuildsEveryPageAndShowsTheOneTheControlSelects)
{
    auto d = loadWidgets();
    guitest::RecordingController controller;
    CView* editor = d->createView("Editor", &controller);
    ASSERT_NE(editor, nullptr);
    auto switches = viewsOf<UIViewSwitchContainer>(editor);
    ASSERT_EQ(switches.size(), 1u);
    UIViewSwitchContainer* pages = switches[0];
    ASSERT_EQ(pages->getNbViews(), 3u);
    EXPECT_EQ(viewsOf<CAnimKnob>(editor).size(), 1u) << "controls of hidden pages exist too";
    EXPECT_EQ(viewsOf<CTextButton>(editor).size(), 1u);
    EXPECT_TRUE(pages->getView(0)->isVisible());
    EXPECT_FALSE(pages->getView(1)->isVisible());

    // Attached to a frame, the switch follows the segment button.
    auto* frame = new CFrame(CRect(0, 0, 300, 200), nullptr);
    frame->addView(editor);
    CSegmentButton* segments = viewsOf<CSegmentButton>(editor).at(0);
    auto* controllerOf = dynamic_cast<UIDescriptionViewSwitchController*>(pages->getController());
    ASSERT_NE(controllerOf, nullptr);
    struct Case
    {
        float normalized;
        int32_t page;
    };
    // The cases fit a split of 0 to 1 into three equal thirds, with 1 itself going to the last
    // page. 0.33 × 3 = 0.99 gives page 0, 0.34 × 3 = 1.02 gives page 1, and 0.67 × 3 = 2.01 gives
    // page 2.
    for (const Case& c : {Case{0.f, 0}, Case{0.33f, 0}, Case{0.34f, 1}, Case{0.5f, 1}, Case{0.67f, 2}, Case{1.f, 2}}) {
        segments->setValueNormalized(c.normalized);
        // setValueNormalized alone does not notify, so valueChanged is called to send the new
        // value on to the switch's controller.
        segments->valueChanged();
        EXPECT_EQ(pages->getCurrentViewIndex(), c.page) << c.normalized;
        EXPECT_EQ(controllerOf->pageIndexFor(c.normalized), c.page);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(pages->getView(static_cast<uint32_t>(i))->isVisible(), i == c.page);
    }
    frame->forget();
}

TEST(UIDescriptionTest, SaveWritesTheDocumentBackWithOrWithoutImageData)
{
    auto d = loadWidgets();
    // The path holds quotes, an ampersand and an angle bracket. These must survive writing and
    // come back unchanged on reload.
    d->getCustomAttributes("TrevokEditor", true)->setAttribute("Path", "/tmp/x \"quoted\" & <more>");
    guitest::TempFile withoutImages("saved.uidesc");
    // Flags 0 keep only each bitmap's path. rfind("<?xml", 0) == 0 tests that the document starts
    // with the XML declaration.
    ASSERT_TRUE(d->save(withoutImages.path.c_str(), 0));
    const std::string text = withoutImages.read();
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(text.find("encoding=\"base64\""), std::string::npos) << "bitmaps referred to by path only";
    EXPECT_NE(text.find("path=\"/designer/machine/knobs.png\""), std::string::npos);

    auto reloaded = owned(new UIDescription(CResourceDescription(withoutImages.path)));
    ASSERT_TRUE(reloaded->parse());
    EXPECT_EQ(reloaded->getTemplateNames(), d->getTemplateNames());
    EXPECT_EQ(*reloaded->getCustomAttributes("TrevokEditor")->getAttributeValue("Path"), "/tmp/x \"quoted\" & <more>");
    EXPECT_EQ(reloaded->getTagForName("Write"), 0x20004);

    guitest::TempFile withImages("saved_images.uidesc");
    // With kWriteImagesIntoUIDescFile the image data goes into the file, and the reloaded
    // description still yields the 4032-row strip.
    ASSERT_TRUE(d->save(withImages.path.c_str(), UIDescription::kWriteImagesIntoUIDescFile));
    auto full = owned(new UIDescription(CResourceDescription(withImages.path)));
    ASSERT_TRUE(full->parse());
    ASSERT_NE(full->getBitmap("Knobs"), nullptr);
    EXPECT_EQ(full->getBitmap("Knobs")->getHeight(), 63 * 64);

    // A folder that does not exist makes save return false rather than throw.
    EXPECT_FALSE(d->save("/no/such/folder/file.uidesc", 0));
}

} // namespace
