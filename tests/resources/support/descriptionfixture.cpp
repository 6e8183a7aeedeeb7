/*
 * Implements the shared helpers: loading the generated description through UIDescription, reading
 * its control-tags section straight from the XML, flattening a view tree, and the fixture that
 * builds the "Editor" template into a headless frame. SetUp fills the pointers that clickSegment,
 * pageTitle and the tests use, and TearDown releases the frame when SetUp got as far as creating
 * it.
 */
#include "support/descriptionfixture.h"

#include <fstream>
#include <iterator>

#include "gui/lib/controls/ctextlabel.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/uidescription/uinode.h"

using namespace VSTGUI;

namespace restest {

// A parse failure is only reported through EXPECT, so the caller still gets the description and
// its own checks show what is missing.
SharedPointer<UIDescription> loadDescription()
{
    auto description = owned(new UIDescription(CResourceDescription(EDITOR_DESCRIPTION_FILE)));
    EXPECT_TRUE(description->parse()) << EDITOR_DESCRIPTION_FILE;
    return description;
}

// Reads the file itself rather than going through UIDescription, so entries come in document order
// with the tag text as written. An unreadable file or a missing section yields an empty list, and
// a missing attribute becomes "".
std::vector<std::pair<std::string, std::string>> controlTagEntries()
{
    std::ifstream in(EDITOR_DESCRIPTION_FILE, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, std::string>> entries;
    const auto root = parseUINodes(xml.data(), xml.size());
    const UINode* tags = root ? root->child("control-tags") : nullptr;
    if (!tags)
        return entries;
    for (const auto& tag : tags->children) {
        const std::string* name = tag->attributes->getAttributeValue("name");
        const std::string* value = tag->attributes->getAttributeValue("tag");
        entries.emplace_back(name ? *name : "", value ? *value : "");
    }
    return entries;
}

namespace {
// Pre-order: a container is pushed before its children, so the root comes first.
void collect(CView* view, std::vector<CView*>& views)
{
    views.push_back(view);
    if (CViewContainer* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collect(container->getView(i), views);
}
} // namespace

std::vector<CView*> allViews(CView* root)
{
    std::vector<CView*> views;
    if (root)
        collect(root, views);
    return views;
}

void ShippedEditorTest::SetUp()
{
    description = loadDescription();
    // Passing the controller lets it record each control that receives a tag while the tree is
    // built.
    editor = description->createView("Editor", &controller);
    ASSERT_NE(editor, nullptr);
    frame = new CFrame(CRect(0, 0, 890, 525), nullptr);
    ASSERT_TRUE(frame->open(nullptr, PlatformType::kHeadless));
    window = HeadlessFrame::of(frame);
    frame->addView(editor);
    const auto switches = viewsOf<UIViewSwitchContainer>(editor);
    const auto selectors = viewsOf<CSegmentButton>(editor);
    ASSERT_EQ(switches.size(), 1u);
    ASSERT_EQ(selectors.size(), 1u);
    pages = switches[0];
    selector = selectors[0];
}

void ShippedEditorTest::TearDown()
{
    if (frame)
        frame->forget();
}

void ShippedEditorTest::clickSegment(int index)
{
    const CRect bar = selector->getViewSize();
    // Segments are taken to be of equal width: for the 890-wide bar with 12 segments, index 1 aims
    // at x ≈ 111.25, and y is the bar's middle, 515.
    const double width = bar.getWidth() / selector->getSegmentCount();
    window->click(CPoint(bar.left + (index + 0.5) * width, bar.top + bar.getHeight() / 2));
}

std::string ShippedEditorTest::pageTitle(CView* page)
{
    CViewContainer* container = page->asViewContainer();
    // Scans direct children only and skips text edits, which are labels too; the first remaining
    // label wins.
    for (uint32_t i = 0; container && i < container->getNbViews(); ++i) {
        auto* label = dynamic_cast<CTextLabel*>(container->getView(i));
        if (label && !dynamic_cast<CTextEdit*>(label))
            return label->getText().getString();
    }
    return "";
}

} // namespace restest
