// Every page rendered headless and written to pages/ of the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/canimknob.h"
#include "support/descriptionfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;
using restest::ShippedEditorTest;

TEST_F(ShippedEditorTest, EveryPageRendersOverItsBackgroundWithItsKnobsDrawn)
{
    std::filesystem::create_directories(PAGE_RENDER_DIR);
    CBitmap* container = description->getBitmap("Morlix_Container");
    CBitmap* about = description->getBitmap("Morlix_About_V0030");
    for (int k = 0; k < 12; ++k) {
        const std::string name = restest::kPageTemplates[k];
        SCOPED_TRACE(name);
        clickSegment(k);
        cairo_surface_t* image = window->snapshot();
        ASSERT_NE(image, nullptr);
        const std::string file = std::string(PAGE_RENDER_DIR) + "/" + std::to_string(k) + " " + name + ".png";
        EXPECT_TRUE(window->writePNG(file));

        // Above the control plate nothing covers the page's background.
        CBitmap* background = k == 11 ? about : container;
        for (const CPoint& p : {CPoint(445, 60), CPoint(20, 20), CPoint(870, 480)})
            EXPECT_EQ(guitest::pixelAt(image, int(p.x), int(p.y)),
                      guitest::pixelAt(background->getSurface(), int(p.x), int(p.y)))
                << p.x << ", " << p.y;

        // Each knob of the page shows its film strip over the plate.
        for (CAnimKnob* knob : restest::viewsOf<CAnimKnob>(pages->getView(k))) {
            const CPoint centre = knob->localToFrame(knob->getViewSize().getCenter());
            EXPECT_NE(guitest::pixelAt(image, int(centre.x), int(centre.y)),
                      guitest::pixelAt(container->getSurface(), int(centre.x), int(centre.y)));
        }
    }
    // The selector below the pages: its first segment is drawn highlighted after the
    // round trip back, every other segment plain.
    clickSegment(0);
    cairo_surface_t* image = window->snapshot();
    EXPECT_NE(guitest::pixelAt(image, 10, 515), guitest::pixelAt(image, 100, 515));
}
