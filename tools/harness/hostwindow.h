#pragma once
// The host's window for a plug-in editor (a VST3 view, an LV2 UI): a top-level X11 window on
// the harness's own display connection, placed at a given screen position, and read back as a
// PNG.
//
// The window's contents are kept off-screen by the Composite extension where the server has
// it (Xvfb does), so a read-back takes the whole window, embedded windows included, however
// large it is, wherever it stands and whatever covers it. Without Composite only a window
// that lies wholly on the screen can be read.
//
// It also plays the embedder's part of XEmbed for the window the plug-in puts into it.
//
// Threading: the host's UI thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Display = struct _XDisplay;
struct _XImage;

namespace harness {

// The _XEMBED_INFO property of an embedded window.
struct XEmbedInfo
{
    unsigned long version = 0;
    unsigned long flags = 0;
    bool mapped() const { return (flags & 1) != 0; }
};

class HostWindow
{
public:
    // Null with `error` filled when no X display can be opened ($DISPLAY). `width` and
    // `height` below 1 give 1.
    static std::unique_ptr<HostWindow> create(int x, int y, int width, int height, bool mapped, std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    unsigned long id() const { return window; }
    Display* display() const { return connection; }
    int width() const { return currentWidth; }
    int height() const { return currentHeight; }
    void resize(int width, int height);
    void map();
    bool isMapped() const { return mapped; }
    // Destroys the window (and every window embedded in it) while the plug-in still has it.
    void destroy();
    bool isDestroyed() const { return window == 0; }
    // Waits until the server has handled every request so far (the plug-in draws on its own
    // connection; call this before reading pixels back).
    void sync();

    // The first window embedded in this one, or 0.
    unsigned long embeddedWindow() const;
    // The embedded window's _XEMBED_INFO; none when it has no such property (or is gone).
    std::optional<XEmbedInfo> xembedInfo(unsigned long embedded) const;
    // What an XEmbed embedder tells a new client: embedded-notify (this window, protocol
    // version 0), window activate and focus in; the client is mapped when it asks to be.
    void embed(unsigned long embedded, const XEmbedInfo& info);

    // Whether read-backs go through an off-screen copy (Composite).
    bool readsOffScreen() const { return composited; }
    // The window's pixels, embedded windows included, written as PNG.
    bool writePNG(const std::string& path, std::string& error);
    // The same pixels as the server's values, row by row; empty when they cannot be read. A
    // quick read for tests that watch the window change.
    std::vector<unsigned long> pixels();

private:
    HostWindow(Display* display, unsigned long window);
    // The window's contents as an XImage (XDestroyImage it); null with `error` filled.
    ::_XImage* readImage(std::string& error);
    void sendXEmbed(unsigned long embedded, long message, long detail, long data1, long data2);

    Display* connection;
    unsigned long window;
    int currentWidth = 1;
    int currentHeight = 1;
    bool mapped = false;
    bool composited = false;
};

} // namespace harness
