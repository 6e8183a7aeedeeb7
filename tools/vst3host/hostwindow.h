#pragma once
// The host's window for a plug-in editor: a top-level X11 window on the harness's own
// display connection, placed at a given screen position (tests that share one X server
// each use a part of the screen of their own), and read back as a PNG.
//
// Threading: the host's UI thread only.

#include <memory>
#include <string>

using Display = struct _XDisplay;

namespace vst3host {

class HostWindow
{
public:
    // Null with `error` filled when no X display can be opened ($DISPLAY).
    static std::unique_ptr<HostWindow> create(int x, int y, std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    unsigned long id() const { return window; }
    Display* display() const { return connection; }
    int width() const { return currentWidth; }
    int height() const { return currentHeight; }
    void resize(int width, int height);
    // Waits until the server has handled every request so far (the plug-in draws on its own
    // connection; call this before reading pixels back).
    void sync();
    // The window's pixels, embedded windows included, written as PNG.
    bool writePNG(const std::string& path, std::string& error);

private:
    HostWindow(Display* display, unsigned long window);

    Display* connection;
    unsigned long window;
    int currentWidth = 1;
    int currentHeight = 1;
};

} // namespace vst3host
