#pragma once
// The built bundle's editor opened by the host harness on screens of any scale: the sizes it
// takes, and whether it is drawn across its window at a zoom. Include after gtest (Xlib's
// macros).
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/plugininstance.h"

#include <gtest/gtest.h>

#include "support/editorsessiontools.h"
#include "support/editorwindowimage.h"
#include "tests/support/keptproductmodule.h"
#include "tests/support/privatexserver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace editortest {

struct Size
{
    int width, height;
    bool operator==(const Size&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Size& s)
{
    return out << s.width << " x " << s.height;
}
inline Size sizeOf(const Steinberg::ViewRect& r)
{
    return {r.getWidth(), r.getHeight()};
}

inline constexpr Size kAt1{890, 525};
inline constexpr Size kAt2{1780, 1050};
inline constexpr Size kAt15{1335, 787};  // 787.5 truncated
inline constexpr uint32_t kHostWindowBackground = 0x000000;

// Pixels along the edges of the part of the window the editor covers wholly at `zoom` that
// show the host window's black background: none when the editor is drawn across the whole
// window.
inline int undrawnEdgePixels(const Image& image, double zoom)
{
    int count = 0;
    const int w = std::min(image.width(), static_cast<int>(std::floor(890 * zoom)));
    const int h = std::min(image.height(), static_cast<int>(std::floor(525 * zoom)));
    for (int x = 0; x < w; ++x)
        count += (image.at(x, 0) == kHostWindowBackground) + (image.at(x, h - 1) == kHostWindowBackground);
    for (int y = 0; y < h; ++y)
        count += (image.at(0, y) == kHostWindowBackground) + (image.at(w - 1, y) == kHostWindowBackground);
    return count;
}

// Page tabs of the selector that do not show their colour at `zoom` with `page` chosen.
inline int wrongTabs(const Image& image, double zoom, int page)
{
    int wrong = 0;
    for (int tab = 0; tab < kPageCount; ++tab) {
        const int x = static_cast<int>(tabCentreX(tab) * zoom);
        const int y = static_cast<int>(kTabColourY * zoom);
        wrong += x >= image.width() || y >= image.height() || image.at(x, y) != (tab == page ? kChosenTab : kOtherTab);
    }
    return wrong;
}

class BundleScaleFixture : public ::testing::Test
{
protected:
    void SetUp() override { instance = makeInstance(); }
    void TearDown() override
    {
        session.reset();
        instance.reset();
        desktop.reset();  // the private server, if any, goes after every connection to it
    }
    static std::unique_ptr<vst3host::PluginInstance> makeInstance(const vst3host::HostHabits& habits = {})
    {
        std::string error;
        auto made = vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, habits);
        EXPECT_TRUE(made) << error;
        return made;
    }
    // The editor in a host window; false (the test skips) without an X display.
    bool open(const vst3host::EditorOptions& options = {})
    {
        if (!instance)
            return false;
        std::string error;
        session = vst3host::EditorSession::open(*instance, error, options);
        if (!session && error.rfind("no X display", 0) == 0)
            return false;
        EXPECT_TRUE(session) << error;
        if (session)
            session->runFor(std::chrono::milliseconds(150));
        return session != nullptr;
    }
    // A desktop of the test's own at `dotsPerInch` (Xft.dpi); false when Xvfb cannot start.
    bool makeDesktop()
    {
        desktop = std::make_unique<testsupport::PrivateXServer>();
        return desktop->running();
    }
    bool setDesktopDotsPerInch(int dotsPerInch)
    {
        return desktop->setResources("Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n");
    }
    Size viewSize() const
    {
        Steinberg::ViewRect size;
        EXPECT_EQ(session->view()->getSize(&size), Steinberg::kResultOk);
        return sizeOf(size);
    }
    Size windowSize() const { return {session->window().width(), session->window().height()}; }
    std::string capture(const std::string& name,
                        std::chrono::milliseconds pumpFirst = vst3host::EditorSession::kDrawingTime)
    {
        return captureWindow(*session, name, pumpFirst);
    }
    testsupport::SentInput input() const { return inputTo(*session); }
    // The host changes the factor while the editor is open: exactly one request for the new
    // size, answered by the host, and view, window and request agree.
    void expectRescaledTo(float factor, Size expected)
    {
        SCOPED_TRACE(factor);
        const std::size_t requestsBefore = session->resizeRequests().size();
        const std::size_t onSizeBefore = session->onSizeCalls().size();
        EXPECT_EQ(session->setContentScale(factor), Steinberg::kResultOk);
        ASSERT_EQ(session->resizeRequests().size(), requestsBefore + 1) << "one resizeView, and no fight";
        EXPECT_EQ(sizeOf(session->resizeRequests().back()), expected);
        ASSERT_EQ(session->onSizeCalls().size(), onSizeBefore + 1);
        EXPECT_EQ(sizeOf(session->onSizeCalls().back()), expected);
        EXPECT_EQ(viewSize(), expected);
        EXPECT_EQ(windowSize(), expected);
    }
    // The editor fills its window, and the page selector shows `page` chosen, at `zoom`; the
    // window is read after the plug-in has run for `pumpFirst`.
    void expectDrawnAt(double zoom, int page, const std::string& name,
                       std::chrono::milliseconds pumpFirst = vst3host::EditorSession::kDrawingTime)
    {
        SCOPED_TRACE(name);
        const Image shown(capture(name, pumpFirst));
        ASSERT_EQ((Size{shown.width(), shown.height()}), windowSize());
        EXPECT_EQ(undrawnEdgePixels(shown, zoom), 0) << "drawn across the whole window";
        EXPECT_EQ(wrongTabs(shown, zoom, page), 0) << "the page selector at its place and colours";
    }

    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
    std::unique_ptr<testsupport::PrivateXServer> desktop;  // a desktop of the test's own
};

} // namespace editortest
