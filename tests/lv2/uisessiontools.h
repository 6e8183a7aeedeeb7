#pragma once
// Test helpers for the plug-in's UI opened by the harness (lv2host::UiSession): a fixture with
// an instance of the built bundle and its UI, what the UI asked of the host as text ("touch 9",
// "write 9", "release 9", "resize 890x525"), the window as a PNG in the test output folder, and
// input sent to the UI's window. Include after gtest (Xlib's macros).
#include "lv2bundle.h"

#include "tools/lv2host/uisession.h"

#include "tests/editor/support/editorwindowimage.h"
#include "tests/support/privatexserver.h"
#include "tests/support/sentinput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lv2test {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Size& size)
{
    return out << size.width << " x " << size.height;
}

inline constexpr Size kAt1{890, 525};
inline constexpr Size kAt15{1335, 787};  // 787.5 rows, truncated
inline constexpr Size kAt2{1780, 1050};

inline std::string requestText(const lv2host::UiRequest& request)
{
    using Kind = lv2host::UiRequest::Kind;
    switch (request.kind) {
    case Kind::resize:
        return "resize " + std::to_string(request.width) + "x" + std::to_string(request.height);
    case Kind::touch:
        return "touch " + std::to_string(request.port);
    case Kind::release:
        return "release " + std::to_string(request.port);
    case Kind::write:
    default:
        return "write " + std::to_string(request.port);
    }
}

// The requests as text, a run of writes to one port as one entry ("write 9" for any number).
inline std::vector<std::string> requestTexts(const std::vector<lv2host::UiRequest>& requests)
{
    std::vector<std::string> texts;
    for (const lv2host::UiRequest& request : requests) {
        const std::string text = requestText(request);
        if (texts.empty() || texts.back() != text || request.kind != lv2host::UiRequest::Kind::write)
            texts.push_back(text);
    }
    return texts;
}

inline std::vector<Size> resizeRequests(const lv2host::UiSession& ui)
{
    std::vector<Size> sizes;
    for (const lv2host::UiRequest& request : ui.requests()) {
        if (request.kind == lv2host::UiRequest::Kind::resize)
            sizes.push_back({request.width, request.height});
    }
    return sizes;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { instance = newInstance(); }
    void TearDown() override
    {
        ui.reset();
        instance.reset();
        desktop.reset();  // the private server, if any, goes after every connection to it
    }
    // The UI in a host window; false (the test skips) without an X display.
    bool open(const lv2host::UiHabits& habits = lv2host::jalvGtk3Habits())
    {
        ui.reset();
        std::string error;
        ui = lv2host::UiSession::open(*instance, error, habits);
        if (!ui && error.rfind("no X display", 0) == 0)
            return false;
        EXPECT_TRUE(ui) << error;
        if (ui)
            ui->runFor(std::chrono::milliseconds(150));
        return ui != nullptr;
    }
    // A desktop of the test's own at `dpi` (Xft.dpi), so that the resource reaches no other test.
    bool useDesktopAt(int dpi)
    {
        desktop = std::make_unique<testsupport::PrivateXServer>();
        return desktop->running() && desktop->setResources("Xft.dpi:\t" + std::to_string(dpi) + "\n");
    }
    // The UI's window written as a PNG. ctest runs the tests of one program side by side, and a
    // racy test runs in several processes at once, so each file carries its test's name and its
    // process: two tests never write and read one file at once.
    std::string capture(const std::string& name)
    {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string path =
            std::string(LV2_TEST_OUTPUT) + "/" + test + "_" + std::to_string(getpid()) + "_" + name;
        std::string error;
        EXPECT_TRUE(ui->writePNG(path, error)) << error;
        return path;
    }
    testsupport::SentInput input() const { return testsupport::SentInput(ui->window().display(), ui->uiWindow()); }
    Size windowSize() const { return {ui->window().width(), ui->window().height()}; }
    uint32_t port(const std::string& symbol) const { return *instance->portIndex(symbol); }
    void clickTab(int page, double zoom = 1.0)
    {
        input().click(static_cast<int>(editortest::tabCentreX(page) * zoom),
                      static_cast<int>(editortest::kTabY * zoom));
        ui->runFor(std::chrono::milliseconds(250));
    }
    Size uiWindowSize() const
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(ui->window().display(), ui->uiWindow(), &attributes);
        return {attributes.width, attributes.height};
    }
    // The UI just opened asked once for `size`, which the host's window took; its own window
    // covers it (the editor's size rounded up: 787.5 rows are the host's 787 and the UI's 788);
    // it shows its first page, drawn at `zoom`.
    void expectOpenedAt(Size size, double zoom)
    {
        EXPECT_EQ(resizeRequests(*ui), std::vector<Size>{size}) << "one request, for its size";
        EXPECT_EQ(windowSize(), size);
        EXPECT_EQ(uiWindowSize(), (Size{static_cast<int>(std::ceil(890 * zoom)), static_cast<int>(std::ceil(525 * zoom))}));
        expectPageShown(0, "lv2ui_opened.png", zoom);
    }
    // The page selector shows `page` chosen, at `zoom`.
    void expectPageShown(int page, const std::string& name, double zoom = 1.0)
    {
        const editortest::Image shown(capture(name));
        ASSERT_EQ(cairo_surface_status(shown.surface), CAIRO_STATUS_SUCCESS) << name << " was not read back";
        for (int tab = 0; tab < editortest::kPageCount; ++tab)
            EXPECT_EQ(shown.at(static_cast<int>(editortest::tabCentreX(tab) * zoom),
                               static_cast<int>(editortest::kTabColourY * zoom)),
                      tab == page ? editortest::kChosenTab : editortest::kOtherTab)
                << "tab " << tab << " in " << name;
    }

    std::unique_ptr<lv2host::Instance> instance;
    std::unique_ptr<lv2host::UiSession> ui;
    std::unique_ptr<testsupport::PrivateXServer> desktop;
};

} // namespace lv2test
