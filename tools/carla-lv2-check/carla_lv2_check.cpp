// carla_lv2_check: Carla 2.5.10's host library (libcarla_standalone2.so) drives the built LV2
// bundle as Carla's own program does, its editor in Carla's UI bridge (carla-bridge-lv2-x11, a
// process of its own, which gives the UI no instance-access or data-access) or, with `inprocess`,
// in Carla's own process. The editor's page is read off its window's pixels; the state's page
// from the state Carla saves. Steps:
//   a  the plug-in loads (Dummy engine, 48 kHz, blocks of 512)
//   b  a state of page 10 at "Large" loaded, the editor opens on page 10 at 125 %
//   c  a tab click (page 3) in the editor reaches the state Carla saves
//   d  a state of page 2 loaded while the editor is open turns it to page 2
//   e  a preset chosen while the editor is open turns it to its first page
//   f  the editor closes, the plug-in is removed, the engine closes
// Each prints "RESULT <step> PASS|FAIL <what was seen>". Run it through `run` beside it.
//
//   carla_lv2_check CARLA_BIN LV2_PATH OUT_DIR [inprocess]
#include "CarlaHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

CARLA_BACKEND_USE_NAMESPACE

namespace {

const char* const pluginUri = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030";
const std::string pageKey = std::string(pluginUri) + "#editorPage";
const std::string scaleKey = std::string(pluginUri) + "#editorScale";

// The page selector along the editor's bottom edge, at 100 % (tests/editor/support).
constexpr int pageCount = 12;
constexpr unsigned long chosenTab = 0x646464;
int tabCentreX(int page) { return (2 * page + 1) * 890 / (2 * pageCount); }
constexpr int tabY = 515;
constexpr int tabColourY = 508;

int failures = 0;

void result(const char* step, bool passed, const std::string& seen)
{
    std::printf("RESULT %s %s %s\n", step, passed ? "PASS" : "FAIL", seen.c_str());
    std::fflush(stdout);
    failures += passed ? 0 : 1;
}

// Carla's idle calls at its frontend's pace (50 Hz) until `condition` holds or `seconds` pass.
bool idleUntil(CarlaHostHandle host, const std::function<bool()>& condition, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        carla_engine_idle(host);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The editor's window: the innermost XEmbed client on the screen (the editor's own window).
Window editorWindow(Display* display, Window window)
{
    const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = editorWindow(display, children[i]);
    }
    if (children)
        XFree(children);
    if (found || count > 0)
        return found;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, info, 0, 2, False, info, &type, &format, &items, &remaining, &data);
    if (data)
        XFree(data);
    return type == info ? window : 0;
}

struct Editor {
    Window window = 0;
    int width = 0;
    int height = 0;
    double zoom() const { return width / 890.0; }
};

Editor findEditor(Display* display)
{
    Editor editor;
    editor.window = editorWindow(display, DefaultRootWindow(display));
    XWindowAttributes attributes{};
    if (editor.window && XGetWindowAttributes(display, editor.window, &attributes) &&
        attributes.map_state == IsViewable) {
        editor.width = attributes.width;
        editor.height = attributes.height;
    } else {
        editor.window = 0;
    }
    return editor;
}

// The page the selector shows chosen, -1 for none.
int pageShown(Display* display)
{
    const Editor editor = findEditor(display);
    if (!editor.window)
        return -1;
    int shown = -1;
    for (int page = 0; page < pageCount; ++page) {
        const int x = static_cast<int>(tabCentreX(page) * editor.zoom());
        const int y = static_cast<int>(tabColourY * editor.zoom());
        if (x >= editor.width || y >= editor.height)
            return -1;
        XImage* image = XGetImage(display, editor.window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        if (pixel == chosenTab)
            shown = shown < 0 ? page : -1;
    }
    return shown;
}

void clickTab(Display* display, int page)
{
    const Editor editor = findEditor(display);
    if (!editor.window)
        return;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, editor.window, DefaultRootWindow(display),
                          static_cast<int>(tabCentreX(page) * editor.zoom()), static_cast<int>(tabY * editor.zoom()),
                          &x, &y, &child);
    const std::string command = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    if (std::system(command.c_str()) != 0)
        std::printf("INFO xdotool failed: %s\n", command.c_str());
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Carla keeps an atom:Int of the state as the base64 of its four bytes, little-endian.
std::string base64OfInt(int value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    std::string text;
    text += digits[bytes[0] >> 2];
    text += digits[((bytes[0] & 3) << 4) | (bytes[1] >> 4)];
    text += digits[((bytes[1] & 15) << 2) | (bytes[2] >> 6)];
    text += digits[bytes[2] & 63];
    text += digits[bytes[3] >> 2];
    text += digits[(bytes[3] & 3) << 4];
    return text + "==";
}

// The <Value> after `key` in a state file Carla saved, and the same file with it replaced.
std::string::size_type valueAt(const std::string& state, const std::string& key)
{
    const auto at = state.find("<Key>" + key + "</Key>");
    return at == std::string::npos ? at : state.find("<Value>", at) + 7;
}

int storedInt(const std::string& state, const std::string& key)
{
    const auto at = valueAt(state, key);
    if (at == std::string::npos)
        return -1;
    const std::string value = state.substr(at, state.find("</Value>", at) - at);
    for (int index = 0; index < 256; ++index) {
        if (base64OfInt(index) == value)
            return index;
    }
    return -1;
}

std::string withInt(std::string state, const std::string& key, int value)
{
    const auto at = valueAt(state, key);
    if (at != std::string::npos)
        state.replace(at, state.find("</Value>", at) - at, base64OfInt(value));
    return state;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: carla_lv2_check CARLA_BIN LV2_PATH OUT_DIR [inprocess]\n");
        return 2;
    }
    const std::string carlaBin = argv[1];
    const std::string lv2Path = argv[2];
    const std::string out = argv[3];
    const bool bridged = !(argc > 4 && std::string(argv[4]) == "inprocess");
    // As Carla's own program (a Python application): a write to a bridge that has gone is an
    // error to handle, not a signal that ends the host.
    std::signal(SIGPIPE, SIG_IGN);
    // A window that goes while it is read (the bridge closing) is no reason to stop.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        std::printf("INFO X error %d (request %d)\n", error->error_code, error->request_code);
        return 0;
    });
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    std::printf("INFO editor %s\n", bridged ? "in Carla's UI bridge (carla-bridge-lv2-x11)" : "in Carla's own process");

    CarlaHostHandle host = carla_standalone_host_init();
    carla_set_engine_option(host, ENGINE_OPTION_PROCESS_MODE, ENGINE_PROCESS_MODE_CONTINUOUS_RACK, nullptr);
    carla_set_engine_option(host, ENGINE_OPTION_AUDIO_BUFFER_SIZE, 512, nullptr);
    carla_set_engine_option(host, ENGINE_OPTION_AUDIO_SAMPLE_RATE, 48000, nullptr);
    carla_set_engine_option(host, ENGINE_OPTION_PREFER_UI_BRIDGES, bridged ? 1 : 0, nullptr);
    carla_set_engine_option(host, ENGINE_OPTION_PATH_BINARIES, 0, carlaBin.c_str());
    carla_set_engine_option(host, ENGINE_OPTION_PLUGIN_PATH, PLUGIN_LV2, lv2Path.c_str());
    if (!carla_engine_init(host, "Dummy", "carla-lv2-check")) {
        result("a", false, std::string("the engine did not start: ") + carla_get_last_error(host));
        return 3;
    }
    const bool added = carla_add_plugin(host, BINARY_NATIVE, PLUGIN_LV2, nullptr, nullptr, pluginUri, 0, nullptr, 0);
    result("a", added, added ? "loaded" : std::string("not loaded: ") + carla_get_last_error(host));
    if (!added)
        return 3;
    const uint id = 0;
    idleUntil(host, [] { return false; }, 0.3);

    const std::string saved = out + "/saved.carxs";
    carla_save_plugin_state(host, id, saved.c_str());
    const std::string state = readFile(saved);
    const std::string large10 = out + "/page10-large.carxs";
    const std::string large2 = out + "/page2-large.carxs";
    writeFile(large10, withInt(withInt(state, pageKey, 10), scaleKey, 4));
    writeFile(large2, withInt(withInt(state, pageKey, 2), scaleKey, 4));

    // b
    const bool loaded = carla_load_plugin_state(host, id, large10.c_str());
    carla_show_custom_ui(host, id, true);
    // At "Large", 125 %: 1112.5 x 656.25, which the editor's window rounds up and Carla's bridge
    // sets to the size asked through ui:resize, rounded down.
    const auto atLarge = [&] { return findEditor(display).width == 1112 || findEditor(display).width == 1113; };
    const bool onTen = idleUntil(host, [&] { return pageShown(display) == 10 && atLarge(); }, 30);
    Editor editor = findEditor(display);
    result("b", loaded && onTen,
           "state loaded " + std::to_string(loaded) + "; the editor shows page " + std::to_string(pageShown(display)) +
               " at " + std::to_string(editor.width) + " x " + std::to_string(editor.height));

    // c: the pages the editor shows on the way are told, since a report of the plug-in's that
    // crosses the click on its way (here the answer to the editor's question as it opened) shows
    // the older page until the report of the click comes.
    clickTab(display, 3);
    int statePage = -1;
    std::string pagesOnTheWay;
    const bool reached = idleUntil(host, [&] {
        carla_save_plugin_state(host, id, saved.c_str());
        statePage = storedInt(readFile(saved), pageKey);
        const int shown = pageShown(display);
        if (pagesOnTheWay.empty() || pagesOnTheWay.substr(pagesOnTheWay.rfind(' ') + 1) != std::to_string(shown))
            pagesOnTheWay += " " + std::to_string(shown);
        return statePage == 3 && shown == 3;
    }, 30);
    result("c", reached,
           "the editor shows page " + std::to_string(pageShown(display)) + " (on the way:" + pagesOnTheWay +
               "); the saved state holds page " + std::to_string(statePage));

    // d
    const bool loadedWhileOpen = carla_load_plugin_state(host, id, large2.c_str());
    const bool onTwo = idleUntil(host, [&] { return pageShown(display) == 2; }, 30);
    result("d", loadedWhileOpen && onTwo, "the editor shows page " + std::to_string(pageShown(display)));

    // e
    int tyrant = -1;
    for (uint32_t program = 0; program < carla_get_program_count(host, id); ++program) {
        if (std::string(carla_get_program_name(host, id, program)) == "Tyrant")
            tyrant = static_cast<int>(program);
    }
    if (tyrant >= 0)
        carla_set_program(host, id, static_cast<uint32_t>(tyrant));
    const bool onFirst = tyrant >= 0 && idleUntil(host, [&] { return pageShown(display) == 0; }, 30);
    result("e", onFirst, "preset Tyrant (program " + std::to_string(tyrant) + "); the editor shows page " +
                             std::to_string(pageShown(display)));

    // f
    carla_show_custom_ui(host, id, false);
    idleUntil(host, [] { return false; }, 0.5);
    const bool removed = carla_remove_plugin(host, id);
    const bool closed = carla_engine_close(host);
    result("f", removed && closed, "removed " + std::to_string(removed) + ", engine closed " + std::to_string(closed));
    XCloseDisplay(display);
    std::printf("DONE %d failed\n", failures);
    return failures ? 3 : 0;
}
