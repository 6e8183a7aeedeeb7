#pragma once
// A plug-in's LV2 UI opened as a Linux host opens an X11 UI: the host's window as ui:parent, the
// UI's library loaded directly or through suil, the features and options of UiHabits, port
// values told through port_event, the UI's writes taken into the instance's control ports (as
// jalv and Ardour pass them to the plug-in), and the UI's idle interface called from runFor, as
// hosts call it from their main loop. The owner pumps runFor; nothing runs in between. Where the
// habits relay atom ports, the UI's atoms go to the instance's atom input for its next run, and
// runFor hands the UI what the runs wrote to the atom output since it opened before each idle
// call; whoever runs the instance (a test's audio thread) runs it.
//
// What the UI asks of the host is recorded in order: its size requests (ui:resize, which the
// host's window follows), the touches, the port writes and the atoms it sends.
//
// Threading: the host's UI thread for everything; idleOnce may also be called from another
// thread, as a host that idles its UIs elsewhere would (tests of the UI's thread gate).
#include "tools/harness/hostwindow.h"
#include "tools/lv2host/instance.h"
#include "tools/lv2host/uihabits.h"

#include <lv2/data-access/data-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lv2host {

// One thing the UI asked of the host.
struct UiRequest {
    enum class Kind { resize, touch, release, write, message };
    Kind kind = Kind::write;
    uint32_t port = 0;     // touch, release, write, message (an atom:eventTransfer)
    float value = 0;       // write
    int width = 0;         // resize
    int height = 0;
};

class UiSession {
public:
    // Null with `error` filled when there is no X display, the plug-in has no X11 UI, its library
    // cannot be loaded or the UI refuses to instantiate. The instance must outlive the session.
    static std::unique_ptr<UiSession> open(Instance& instance, std::string& error, const UiHabits& habits = {});
    ~UiSession();  // the UI's cleanup
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    // The UI's cleanup and the library's release; the window stays for inspection.
    void close();
    bool isOpen() const { return uiHandle != nullptr; }

    harness::HostWindow& window() { return *hostWindow; }
    // The UI's widget: the X11 window it put into the host's window.
    unsigned long uiWindow() const { return widget; }
    // Everything the UI asked of the host so far, in order.
    std::vector<UiRequest> requests() const;
    void clearRequests();

    // What the host tells the UI of a port: a float in the control port protocol (format 0).
    void tellPortValue(uint32_t port, float value);
    // Any port_event, as given, for tests of what a UI must pass over.
    void tellRawPortEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
    // Every control input's value, as hosts do right after instantiate.
    void tellControlValues();

    // Idle calls every habits.idleInterval for `duration`.
    void runFor(std::chrono::milliseconds duration);
    // One idle call; answers what the UI's idle answered.
    int idleOnce();
    // Idles a while, then writes the host's window as PNG.
    bool writePNG(const std::string& path, std::string& error);

private:
    UiSession(Instance& instance, const UiHabits& habits);
    bool load(std::string& error);
    bool loadDirectly(const std::string& uiUri, const std::string& bundlePath, const std::string& binaryPath,
                      std::string& error);
    bool loadThroughSuil(const std::string& uiUri, const std::string& bundlePath, const std::string& binaryPath,
                         std::string& error);
    void buildFeatures();
    void takeUiWindowSize();
    void record(const UiRequest& request);
    void tellWritesBack();
    void relayAtomOutput();
    void takeAtomFromUi(uint32_t port, uint32_t size, const void* buffer);

    static void writePort(void* controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer);
    static int resizeWindow(LV2UI_Feature_Handle handle, int width, int height);
    static void touchPort(void* controller, uint32_t port, bool grabbed);
    static uint32_t portIndex(void* controller, const char* symbol);

    Instance& instance;
    UiHabits habits;
    std::unique_ptr<harness::HostWindow> hostWindow;

    // The UI as loaded: directly (library and descriptor) or through suil.
    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    void* suilHost = nullptr;
    void* suilInstance = nullptr;
    LV2UI_Handle uiHandle = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
    unsigned long widget = 0;

    // What the features point at; fixed in place before instantiate.
    LV2UI_Resize resizeData{};
    LV2UI_Touch touchData{};
    LV2_Extension_Data_Feature dataAccessData{};
    float scaleFactorValue = 1.0f;
    LV2_URID eventTransfer = 0;  // mapped before instantiate: the UI may write from any thread
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureData;
    std::vector<const LV2_Feature*> features;

    mutable std::mutex requestLock;  // the UI may call the host from a thread that idles it
    std::vector<UiRequest> recorded;
    std::vector<std::pair<uint32_t, float>> writesToTellBack;  // under requestLock
};

} // namespace lv2host
