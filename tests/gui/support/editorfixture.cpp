/*
 * Shows a page by clicking the segment button 100 unscaled pixels per page plus 50, then clears
 * what the click recorded.
 */
#include "support/editorfixture.h"

#include "gui/lib/controls/csegmentbutton.h"

namespace guitest {

void EditorFixture::showPage(uint32_t page)
{
    auto* segments = find<VSTGUI::CSegmentButton>();
    ASSERT_NE(segments, nullptr);
    platform->click(at(segments, 100. * page + 50., 10.));
    controller.clear();
}

} // namespace guitest
