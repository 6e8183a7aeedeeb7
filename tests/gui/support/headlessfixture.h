#pragma once
// A frame opened on the headless platform, with an editor interface whose knob mode the
// test sets.

#include <gtest/gtest.h>

#include "gui/lib/cframe.h"
#include "gui/platform/headless/headlessframe.h"
#include "gui/platform/headless/manualclock.h"

namespace guitest {

class TestEditor : public VSTGUI::VSTGUIEditorInterface
{
public:
    int32_t getKnobMode() const override { return knobMode; }
    int32_t knobMode = VSTGUI::kLinearMode;
};

class HeadlessFixture : public ::testing::Test
{
protected:
    void openFrame(double width, double height, double scale = 1.0)
    {
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width * scale, height * scale), &editor);
        ASSERT_TRUE(frame->open(nullptr, VSTGUI::PlatformType::kHeadless));
        frame->setTransform(VSTGUI::CGraphicsTransform().scale(scale, scale));
        platform = VSTGUI::HeadlessFrame::of(frame);
        ASSERT_NE(platform, nullptr);
    }
    void TearDown() override
    {
        if (frame)
            frame->forget();
    }
    // A point in unscaled frame coordinates, as window pixels.
    VSTGUI::CPoint toWindow(const VSTGUI::CPoint& p) const { return frame->getTransform().transform(p); }

    TestEditor editor;
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::HeadlessFrame* platform = nullptr;
};

} // namespace guitest
