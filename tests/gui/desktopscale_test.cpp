// The desktop's content scale factor: the X server's "Xft.dpi" resource over 96, read afresh
// from the server on every call; anything absent, unreadable or outside 0.5 to 4 gives 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/platform/desktopscale.h"
#include "tests/support/privatexserver.h"  // after gtest: Xlib's macros

using namespace VSTGUI;

namespace {

TEST(DesktopScale, XftDpiOver96WithinHalfToFourElseOne)
{
    const struct
    {
        const char* resources;
        double factor;
    } cases[] = {
        {"Xft.dpi:\t192\n", 2.0},
        {"Xft.dpi: 144\nXft.antialias: 1\n", 1.5},
        {"Xcursor.size: 48\nXft.dpi:\t120\nXft.hinting: 1\n", 1.25},
        {"*dpi: 192\n", 2.0},                  // a wildcard entry matches as Xlib's lookup does
        {"Xft.dpi:  96  \n", 1.0},
        {"Xft.dpi: 384\n", 4.0},               // the largest usable factor
        {"Xft.dpi: 48\n", 0.5},                // the smallest
        {"Xft.dpi: 385\n", 1.0},               // beyond 4
        {"Xft.dpi: 47\n", 1.0},                // below 0.5
        {"Xft.dpi: 0\n", 1.0},
        {"Xft.dpi: -192\n", 1.0},
        {"Xft.dpi: nan\n", 1.0},
        {"Xft.dpi: inf\n", 1.0},
        {"Xft.dpi: 192dpi\n", 1.0},            // not a number alone
        {"Xft.dpi:\n", 1.0},
        {"Xcursor.size: 48\n", 1.0},           // no such resource
        {"", 1.0},
        {"garbage without a colon", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_EQ(X11::contentScaleFactorFromResources(c.resources), c.factor);
    }
}

TEST(DesktopScale, ReadsTheServersResourcesAsTheyAreNow)
{
    testsupport::PrivateXServer server;
    if (!server.running())
        GTEST_SKIP() << "Xvfb could not start";
    EXPECT_EQ(desktopContentScaleFactor(), 1.0) << "a server without resources";
    ASSERT_TRUE(server.setResources("Xft.dpi:\t192\n"));
    EXPECT_EQ(desktopContentScaleFactor(), 2.0);
    ASSERT_TRUE(server.setResources("Xft.antialias:\t1\nXft.dpi:\t144\n"));
    EXPECT_EQ(desktopContentScaleFactor(), 1.5) << "a change made since the last read shows";
    ASSERT_TRUE(server.setResources(std::nullopt));
    EXPECT_EQ(desktopContentScaleFactor(), 1.0);

    setenv("DISPLAY", ":65000", 1);  // no server there
    EXPECT_EQ(desktopContentScaleFactor(), 1.0);
}

} // namespace
