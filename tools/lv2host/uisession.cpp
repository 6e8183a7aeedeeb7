/*
 * Opens a plug-in's X11 UI inside a host window and plays the host's side of the UI protocol. open
 * creates the window, load picks the plug-in's first X11 UI, buildFeatures lays out the features
 * and options that UiHabits asks for, and the UI is then instantiated directly or through suil.
 * The UI's callbacks (writePort, resizeWindow, touchPort) record each request under requestLock
 * and may queue writes to tell back. runFor drains that queue and the instance's atom output to
 * the UI before each idle call. close releases the UI, then suil's host, then the library.
 */
#include "tools/lv2host/uisession.h"

#include "tools/lv2host/lilvnode.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/urid/urid.h>
#include <suil/suil.h>
#include <X11/Xlib.h>

#include <dlfcn.h>

#include <cstring>
#include <thread>

namespace lv2host {

namespace {

using Node = LilvNodeHolder;

std::string pathOf(const LilvNode* fileUri)
{
    char* path = lilv_file_uri_parse(lilv_node_as_uri(fileUri), nullptr);
    std::string parsed = path ? path : "";
    lilv_free(path);
    return parsed;
}

} // namespace

UiSession::UiSession(Instance& owner, const UiHabits& chosen) : instance(owner), habits(chosen) {}

std::unique_ptr<UiSession> UiSession::open(Instance& instance, std::string& error, const UiHabits& habits)
{
    // The constructor is private, so every session is built here on the heap. The feature data
    // inside it therefore keeps one address for as long as the UI lives.
    std::unique_ptr<UiSession> session(new UiSession(instance, habits));
    // Mapped at once, as the hosts' plug-in windows are when the UI comes in.
    session->hostWindow = harness::HostWindow::create(habits.x, habits.y, 1, 1, true, error);
    if (!session->hostWindow)
        return nullptr;
    if (!session->load(error))
        return nullptr;
    // Sent only after load has succeeded, so the UI gets port events once it is instantiated.
    if (habits.tellsPortValuesAtStart)
        session->tellControlValues();
    return session;
}

void UiSession::buildFeatures()
{
    World& world = instance.world();
    UriMap& uris = world.uris();
    resizeData = {this, resizeWindow};
    eventTransfer = uris.map(LV2_ATOM__eventTransfer);
    // The option points at this member, so the value must stay put while the UI is open; without a
    // scale factor in the habits the option is left out.
    scaleFactorValue = habits.scaleFactor.value_or(1.0f);
    if (habits.scaleFactor)
        options.push_back({LV2_OPTIONS_INSTANCE, 0, uris.map(LV2_UI__scaleFactor), sizeof(float),
                           uris.map(LV2_ATOM__Float), &scaleFactorValue});
    // The options array is terminated by an all-zero entry with a null value. No option may be
    // pushed after its data() pointer is taken below, or that pointer would go stale.
    options.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});

    // ui:parent carries the X window id itself, cast to a pointer, not the address of a window
    // object.
    const auto parent = reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow->id()));
    featureData.push_back({LV2_UI__parent, parent});
    featureData.push_back({LV2_URID__map, uris.mapFeatureData()});
    featureData.push_back({LV2_URID__unmap, uris.unmapFeatureData()});
    featureData.push_back({LV2_OPTIONS__options, options.data()});
    // Announces that the host calls the UI's idle interface; the feature carries no data.
    featureData.push_back({LV2_UI__idleInterface, nullptr});
    if (habits.offersResize)
        featureData.push_back({LV2_UI__resize, &resizeData});
    // Through suil, the touch feature is suil's, which calls the host's touch function.
    if (habits.offersTouch && habits.loader == UiLoader::direct) {
        // Adapts the LV2UI_Touch signature to touchPort, with the session as the handle.
        touchData = {this, [](LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
                         touchPort(handle, port, grabbed);
                     }};
        featureData.push_back({LV2_UI__touch, &touchData});
    } else if (habits.offersTouch && habits.touchWithoutData) {
        featureData.push_back({LV2_UI__touch, nullptr});
    }
    // instance-access hands the UI the plug-in instance's own handle; data-access hands it the
    // plug-in descriptor's extension_data.
    if (habits.offersInstanceAccess)
        featureData.push_back({LV2_INSTANCE_ACCESS_URI, instance.handle()});
    if (habits.offersDataAccess) {
        dataAccessData.data_access = instance.descriptor()->extension_data;
        featureData.push_back({LV2_DATA_ACCESS_URI, &dataAccessData});
    }
    if (habits.offersCarlasFeatures) {
        featureData.push_back({LV2_UI__noUserResize, nullptr});
        featureData.push_back({"http://lv2plug.in/ns/extensions/ui#makeSONameResident", nullptr});
    }
    // The pointers are taken only after featureData has its last element, so no later push can
    // reallocate it under them; the list ends with a null, as LV2 requires.
    for (const LV2_Feature& feature : featureData)
        features.push_back(&feature);
    features.push_back(nullptr);
}

bool UiSession::load(std::string& error)
{
    LilvWorld* world = instance.world().lilv();
    Node x11(lilv_new_uri(world, LV2_UI__X11UI));
    LilvUIs* uis = lilv_plugin_get_uis(instance.lilvPlugin());
    std::string uiUri;
    std::string bundlePath;
    std::string binaryPath;
    // Only the first UI of class X11UI is taken. The strings are copied out before lilv_uis_free
    // releases the collection.
    LILV_FOREACH (uis, i, uis) {
        const LilvUI* ui = lilv_uis_get(uis, i);
        if (!lilv_ui_is_a(ui, x11.node))
            continue;
        uiUri = lilv_node_as_uri(lilv_ui_get_uri(ui));
        bundlePath = pathOf(lilv_ui_get_bundle_uri(ui));
        binaryPath = pathOf(lilv_ui_get_binary_uri(ui));
        break;
    }
    lilv_uis_free(uis);
    if (uiUri.empty()) {
        error = "the plug-in has no X11 UI";
        return false;
    }
    buildFeatures();
    // What the plug-in wrote before the UI was there reaches no UI: hosts relay while one is open.
    instance.takeAtomOutput();
    const bool loaded = habits.loader == UiLoader::direct ? loadDirectly(uiUri, bundlePath, binaryPath, error)
                                                          : loadThroughSuil(uiUri, bundlePath, binaryPath, error);
    if (!loaded)
        return false;
    // The UI maps its own window: the hosts measured leave it as the UI made it.
    hostWindow->sync();
    if (habits.takesUiSizeAtOpening)
        takeUiWindowSize();
    return true;
}

bool UiSession::loadDirectly(const std::string& uiUri, const std::string& bundlePath, const std::string& binaryPath,
                             std::string& error)
{
    // RTLD_NOW resolves every symbol at load time, so a UI library with missing symbols fails here
    // with dlerror's reason rather than later inside a call.
    library = dlopen(binaryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = "cannot load " + binaryPath + ": " + (reason ? reason : "?");
        return false;
    }
    using DescriptorFunction = const LV2UI_Descriptor* (*)(uint32_t);
    const auto descriptorOf = reinterpret_cast<DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
    // Walks the descriptor indices until the library answers null. If lv2ui_descriptor is missing,
    // descriptorOf is null, the loop never runs and the "has no UI" error follows.
    for (uint32_t index = 0; descriptorOf; ++index) {
        const LV2UI_Descriptor* candidate = descriptorOf(index);
        if (!candidate)
            break;
        if (candidate->URI && uiUri == candidate->URI) {
            descriptor = candidate;
            break;
        }
    }
    if (!descriptor) {
        error = binaryPath + " has no UI <" + uiUri + ">";
        return false;
    }
    LV2UI_Widget madeWidget = nullptr;
    const std::string pluginUri = lilv_node_as_uri(lilv_plugin_get_uri(instance.lilvPlugin()));
    uiHandle = descriptor->instantiate(descriptor, pluginUri.c_str(), bundlePath.c_str(), writePort, this,
                                       &madeWidget, features.data());
    if (!uiHandle) {
        error = "the UI refused to instantiate";
        return false;
    }
    // For an X11 UI the widget is the X window id the UI created under ui:parent.
    widget = reinterpret_cast<uintptr_t>(madeWidget);
    if (descriptor->extension_data)
        idleInterface = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    return true;
}

bool UiSession::loadThroughSuil(const std::string& uiUri, const std::string& bundlePath,
                                const std::string& binaryPath, std::string& error)
{
    SuilHost* host = suil_host_new(writePort, portIndex, nullptr, nullptr);
    // Kept before the instance is made, so close frees the host even when suil_instance_new fails.
    suilHost = host;
    if (habits.offersTouch)
        suil_host_set_touch_func(host, touchPort);
    const std::string pluginUri = lilv_node_as_uri(lilv_plugin_get_uri(instance.lilvPlugin()));
    // The container type and the UI type are both X11UI, so suil loads the UI without wrapping it
    // in a toolkit widget.
    SuilInstance* ui = suil_instance_new(host, this, LV2_UI__X11UI, pluginUri.c_str(), uiUri.c_str(), LV2_UI__X11UI,
                                         bundlePath.c_str(), binaryPath.c_str(), features.data());
    if (!ui) {
        error = "suil could not load the UI (or the UI refused to instantiate)";
        return false;
    }
    suilInstance = ui;
    uiHandle = suil_instance_get_handle(ui);
    widget = reinterpret_cast<uintptr_t>(suil_instance_get_widget(ui));
    idleInterface = static_cast<const LV2UI_Idle_Interface*>(suil_instance_extension_data(ui, LV2_UI__idleInterface));
    return true;
}

void UiSession::takeUiWindowSize()
{
    XWindowAttributes attributes{};
    // XGetWindowAttributes answers zero on failure, in which case the host window keeps its size.
    if (widget && XGetWindowAttributes(hostWindow->display(), widget, &attributes))
        hostWindow->resize(attributes.width, attributes.height);
}

UiSession::~UiSession()
{
    close();
}

void UiSession::close()
{
    // suil_instance_free runs the UI's cleanup itself; only a UI loaded directly gets
    // descriptor->cleanup here. The UI goes before its library is closed.
    if (suilInstance) {
        suil_instance_free(static_cast<SuilInstance*>(suilInstance));
        suilInstance = nullptr;
    } else if (uiHandle && descriptor) {
        descriptor->cleanup(uiHandle);
    }
    uiHandle = nullptr;
    idleInterface = nullptr;
    if (suilHost) {
        suil_host_free(static_cast<SuilHost*>(suilHost));
        suilHost = nullptr;
    }
    // The descriptor points into the library, so it is cleared along with it. Each step nulls what
    // it freed, so a second close, for example from the destructor, does nothing.
    if (library) {
        dlclose(library);
        library = nullptr;
        descriptor = nullptr;
    }
}

void UiSession::record(const UiRequest& request)
{
    const std::lock_guard<std::mutex> guard(requestLock);
    recorded.push_back(request);
}

std::vector<UiRequest> UiSession::requests() const
{
    const std::lock_guard<std::mutex> guard(requestLock);
    // Returns a copy, so callers can read it while the UI goes on recording.
    return recorded;
}

void UiSession::clearRequests()
{
    const std::lock_guard<std::mutex> guard(requestLock);
    recorded.clear();
}

void UiSession::writePort(void* controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
{
    auto* self = static_cast<UiSession*>(controller);
    // The `protocol != 0` test keeps a float write (format 0) from being taken for an atom if
    // eventTransfer were 0.
    if (protocol != 0 && protocol == self->eventTransfer) {
        self->takeAtomFromUi(port, size, buffer);
        return;
    }
    // Out-of-range ports are dropped before the ports() lookup below, and they are not recorded.
    if (protocol != 0 || size != sizeof(float) || !buffer || port >= self->instance.ports().size())
        return;  // what hosts do with what they do not understand
    float value = 0;
    std::memcpy(&value, buffer, sizeof(value));
    UiRequest request;
    request.kind = UiRequest::Kind::write;
    request.port = port;
    request.value = value;
    // Every well-formed float write is recorded, even to an output or non-control port; only
    // control inputs reach the instance.
    self->record(request);
    const PortDescription& description = self->instance.ports()[port];
    if (description.type != PortType::control || !description.input)
        return;
    self->instance.controlAt(port) = value;
    if (self->habits.tellsWritesBack) {
        // Under the lock because the UI may write from a thread other than the one that runs
        // tellWritesBack.
        const std::lock_guard<std::mutex> guard(self->requestLock);
        self->writesToTellBack.emplace_back(port, value);
    }
}

void UiSession::takeAtomFromUi(uint32_t port, uint32_t size, const void* buffer)
{
    UiRequest request;
    request.kind = UiRequest::Kind::message;
    request.port = port;
    record(request);
    const auto* atom = static_cast<const LV2_Atom*>(buffer);
    // The order of these tests matters: size is known to hold a header before `size -
    // sizeof(LV2_Atom)` is computed. With a size of 16, an 8-byte header and atom->size 12, the
    // body does not fit and the atom is dropped. The message is recorded in any case.
    if (!habits.relaysAtomPorts || port != instance.atomInput() || !atom || size < sizeof(LV2_Atom) ||
        atom->size > size - sizeof(LV2_Atom))
        return;
    instance.postAtomFromUi(*atom);
}

int UiSession::resizeWindow(LV2UI_Feature_Handle handle, int width, int height)
{
    auto* self = static_cast<UiSession*>(handle);
    UiRequest request;
    request.kind = UiRequest::Kind::resize;
    request.width = width;
    request.height = height;
    self->record(request);
    // A nonzero answer tells the UI that the resize failed; the request is still recorded.
    if (width <= 0 || height <= 0)
        return 1;
    // Resizing under requestLock keeps it from overlapping writePNG's capture, which holds the
    // same lock.
    const std::lock_guard<std::mutex> guard(self->requestLock);
    self->hostWindow->resize(width, height);
    return 0;
}

void UiSession::touchPort(void* controller, uint32_t port, bool grabbed)
{
    UiRequest request;
    request.kind = grabbed ? UiRequest::Kind::touch : UiRequest::Kind::release;
    request.port = port;
    static_cast<UiSession*>(controller)->record(request);
}

uint32_t UiSession::portIndex(void* controller, const char* symbol)
{
    // A null symbol is looked up as an empty one; an unknown symbol answers
    // LV2UI_INVALID_PORT_INDEX.
    const std::optional<uint32_t> index = static_cast<UiSession*>(controller)->instance.portIndex(symbol ? symbol : "");
    return index ? *index : LV2UI_INVALID_PORT_INDEX;
}

void UiSession::tellRawPortEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    // Once closed, both pointers are null and the event goes nowhere; a direct UI without
    // port_event also gets nothing.
    if (suilInstance)
        suil_instance_port_event(static_cast<SuilInstance*>(suilInstance), port, bufferSize, format, buffer);
    else if (uiHandle && descriptor && descriptor->port_event)
        descriptor->port_event(uiHandle, port, bufferSize, format, buffer);
}

void UiSession::tellPortValue(uint32_t port, float value)
{
    tellRawPortEvent(port, sizeof(value), 0, &value);
}

void UiSession::tellControlValues()
{
    for (const PortDescription& port : instance.ports()) {
        // Only control inputs; outputs and other port types get no event.
        if (port.type == PortType::control && port.input)
            tellPortValue(port.index, instance.controlAt(port.index));
    }
}

void UiSession::tellWritesBack()
{
    std::vector<std::pair<uint32_t, float>> values;
    {
        const std::lock_guard<std::mutex> guard(requestLock);
        // The queue is swapped out under the lock and told outside it. If the UI writes again from
        // inside port_event, writePort takes requestLock, which would deadlock if it were still
        // held here.
        values.swap(writesToTellBack);
    }
    for (const auto& [port, value] : values)
        tellPortValue(port, value);
}

void UiSession::relayAtomOutput()
{
    const std::optional<uint32_t> output = instance.atomOutput();
    if (!habits.relaysAtomPorts || !output)
        return;
    // takeAtomOutput drains the queue, so each event reaches the UI once, in the order the runs
    // wrote it.
    for (const std::vector<uint8_t>& atom : instance.takeAtomOutput())
        tellRawPortEvent(*output, static_cast<uint32_t>(atom.size()), eventTransfer, atom.data());
}

int UiSession::idleOnce()
{
    // Answers 1 when there is nothing to idle: closed, or a UI without an idle interface.
    if (!uiHandle || !idleInterface || !idleInterface->idle)
        return 1;
    return idleInterface->idle(uiHandle);
}

void UiSession::runFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    // The loop runs at least once, even for a zero duration. With 100 ms and a 33 ms interval,
    // passes start near 0, 33, 66 and 99 ms, which gives about four idle calls.
    do {
        tellWritesBack();
        relayAtomOutput();
        idleOnce();
        std::this_thread::sleep_for(habits.idleInterval);
    } while (Clock::now() < end);
}

bool UiSession::writePNG(const std::string& path, std::string& error)
{
    // The editor draws from its refresh timer, which the idle calls turn.
    runFor(std::chrono::milliseconds(250));
    // The lock keeps a resize from another thread out of the capture.
    const std::lock_guard<std::mutex> guard(requestLock);
    return hostWindow->writePNG(path, error);
}

} // namespace lv2host
