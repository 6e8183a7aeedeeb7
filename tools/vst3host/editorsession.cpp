/*
 * Opens a plug-in's X11 editor view inside a host window and replays a host's chosen order of
 * calls, from EditorOptions. open builds the session and runs attach, which does the whole opening
 * sequence and fails with a message at its first refusal. The nested Frame answers the view's
 * resize requests and offers the run loop. hostSideLock guards the host window and the recorded
 * sizes, and calls into the view are made outside it. runFor pumps the loop, and edits to stepped
 * parameters recorded meanwhile are sent back snapped to their grid after each turn. close, which
 * the destructor calls, undoes the view's setup.
 */
#include "tools/vst3host/editorsession.h"

#include "tools/vst3host/plugininstance.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "sdk_support/presonusviewscaling.h"

#include <algorithm>
#include <cmath>

namespace vst3host {

using namespace Steinberg;

namespace {
bool sameSize(const ViewRect& a, const ViewRect& b)
{
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}

// The host's idle work runs at least this often while runFor pumps the loop.
constexpr std::chrono::milliseconds kIdleInterval(20);
} // namespace

// offeredLoop is the loop handed to the view: the options' loop when given, otherwise the
// session's own.
EditorSession::EditorSession(PluginInstance& owner, const EditorOptions& chosen)
    : instance(owner), options(chosen), offeredLoop(chosen.runLoop ? chosen.runLoop : &loop)
{
}

std::unique_ptr<EditorSession> EditorSession::open(PluginInstance& instance, std::string& error,
                                                   const EditorOptions& options)
{
    if (!instance.controller()) {
        error = "the plug-in has no edit controller";
        return nullptr;
    }
    // Created with new because the constructor is reached only through open.
    std::unique_ptr<EditorSession> session(new EditorSession(instance, options));
    if (!session->attach(error))
        return nullptr;  // the session's destructor undoes what was done
    return session;
}

bool EditorSession::attach(std::string& error)
{
    plugView = instance.controller()->createView(options.viewName);
    if (!plugView) {
        error = std::string("the plug-in has no view \"") + options.viewName + "\"";
        return false;
    }
    if (plugView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
        error = "the view does not embed in X11 windows";
        return false;
    }
    // The frame is set before any scale or size call, so resizeView during those calls reaches
    // this session.
    plugView->setFrame(&frame);
    // Every moment except afterAttach tells the scales before the window exists;
    // beforeAndTwiceAfterAttach tells the rest after attaching.
    if (options.contentScaleMoment != ContentScaleMoment::afterAttach && !tellContentScales(options.contentScales, error))
        return false;

    // Without sizing before attach, the window starts at 1 × 1 and takes the view's size after
    // attaching.
    int width = 1;
    int height = 1;
    if (options.sizeWindowBeforeAttach) {
        if (plugView->getSize(&sizeBeforeAttached) != kResultOk || sizeBeforeAttached.getWidth() <= 0 ||
            sizeBeforeAttached.getHeight() <= 0) {
            error = "the view answers no size before it is attached (getSize: " +
                    std::to_string(sizeBeforeAttached.getWidth()) + " x " +
                    std::to_string(sizeBeforeAttached.getHeight()) + ")";
            return false;
        }
        width = sizeBeforeAttached.getWidth();
        height = sizeBeforeAttached.getHeight();
    }
    if (options.asksCanResize)
        plugView->canResize();
    hostWindow = HostWindow::create(options.x, options.y, width, height, options.mapWindowBeforeAttach, error);
    if (!hostWindow)
        return false;

    // The X11 window id is passed as the parent pointer, the form kPlatformTypeX11EmbedWindowID
    // uses.
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow->id()));
    if (plugView->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk) {
        error = "the view refused to attach";
        return false;
    }
    isAttached = true;
    if (!options.mapWindowBeforeAttach) {
        const std::lock_guard<std::mutex> guard(hostSideLock);
        hostWindow->map();
    }
    if (!options.sizeWindowBeforeAttach)
        followSizeAfterAttach(false);
    else if (options.asksSizeAgainAfterAttach)
        followSizeAfterAttach(true);
    if (!takeEmbeddedWindow(error))
        return false;
    if (options.contentScaleMoment == ContentScaleMoment::afterAttach && !tellContentScales(options.contentScales, error))
        return false;
    // With juce7Editor(2) the scales are {1, 2}: both were told before attach, and the last one,
    // 2, is told twice more now, four calls in all.
    if (options.contentScaleMoment == ContentScaleMoment::beforeAndTwiceAfterAttach && !options.contentScales.empty() &&
        !tellContentScales(std::vector<float>(2, options.contentScales.back()), error))
        return false;
    followEdits();
    return true;
}

void EditorSession::followSizeAfterAttach(bool onlyWhenChanged)
{
    ViewRect size;
    if (plugView->getSize(&size) != kResultOk || size.getWidth() <= 0 || size.getHeight() <= 0)
        return;
    {
        const std::lock_guard<std::mutex> guard(hostSideLock);
        // Used after a size taken before attach: the window is resized, and onSize called, only
        // when the view answers a different size now.
        if (onlyWhenChanged && hostWindow->width() == size.getWidth() && hostWindow->height() == size.getHeight())
            return;
        hostWindow->resize(size.getWidth(), size.getHeight());
    }
    // giveSize runs after the lock is released, because onSize calls into the view.
    if (options.callOnSize)
        giveSize(size);
}

bool EditorSession::tellContentScales(const std::vector<float>& factors, std::string& error)
{
    // Stops at the first scale not answered with kResultOk. A view without the chosen interface
    // answers kNoInterface, and that fails too.
    for (const float factor : factors)
        if (const tresult result = setContentScale(factor); result != kResultOk) {
            error = "the view refused the content scale factor " + std::to_string(factor) + " (" +
                    std::to_string(result) + ")";
            return false;
        }
    return true;
}

namespace {
// The view's scale support under the declaration the host uses; both carry one identifier and
// one method in the same place. A host that asks under PreSonus's name calls, through that
// declaration, what the plug-in made as Steinberg's: one interface across the module boundary,
// two C++ types to the sanitizer's type check, which is left out here.
template <typename Interface>
__attribute__((no_sanitize("vptr"))) tresult tellScale(IPlugView* view, float factor)
{
    Interface* scaling = nullptr;
    // A null pointer with kResultOk also counts as no interface; the reference taken by
    // queryInterface is released after the one call.
    if (view->queryInterface(Interface::iid, reinterpret_cast<void**>(&scaling)) != kResultOk || !scaling)
        return kNoInterface;
    const tresult result = scaling->setContentScaleFactor(factor);
    scaling->release();
    return result;
}
} // namespace

tresult EditorSession::setContentScale(float factor)
{
    const tresult result = options.contentScaleInterface == ContentScaleInterface::presonus
                               ? tellScale<Presonus::IPlugInViewScaling>(plugView, factor)
                               : tellScale<IPlugViewContentScaleSupport>(plugView, factor);
    if (result == kNoInterface)
        return result;
    // The host's window follows what the view answers now (before attached, the window is
    // sized from getSize anyway).
    ViewRect size;
    // Only an attached view has a window to follow; a size of zero or less leaves the window as it
    // is.
    if (isAttached && plugView->getSize(&size) == kResultOk && size.getWidth() > 0 && size.getHeight() > 0) {
        const std::lock_guard<std::mutex> guard(hostSideLock);
        if (hostWindow->width() != size.getWidth() || hostWindow->height() != size.getHeight())
            hostWindow->resize(size.getWidth(), size.getHeight());
    }
    return result;
}

bool EditorSession::takeEmbeddedWindow(std::string& error)
{
    const std::lock_guard<std::mutex> guard(hostSideLock);
    // Synced first so the child window the view just created is seen.
    hostWindow->sync();
    embedded = hostWindow->embeddedWindow();
    // Without requireXEmbed, any answer, even no child window, is accepted; embedded just records
    // it.
    if (!options.requireXEmbed)
        return true;
    if (embedded == 0) {
        error = "the view put no window into the host's window";
        return false;
    }
    const std::optional<XEmbedInfo> info = hostWindow->xembedInfo(embedded);
    if (!info) {
        error = "the view's window carries no _XEMBED_INFO";
        return false;
    }
    hostWindow->embed(embedded, *info);
    return true;
}

void EditorSession::giveSize(const ViewRect& size)
{
    {
        const std::lock_guard<std::mutex> guard(hostSideLock);
        sizesGiven.push_back(size);
    }
    // A local copy is handed to onSize, and the size recorded in sizesGiven is unaffected by
    // anything the view writes.
    ViewRect given = size;  // the view may keep a pointer to what it is handed only for the call
    plugView->onSize(&given);
}

void EditorSession::followEdits()
{
    // Only sessions with keepSteppedValuesOnGrid set the listener. Parameters with a step count of
    // zero are ignored by it.
    if (!options.keepSteppedValuesOnGrid)
        return;
    for (const ParameterDescription& parameter : instance.parameters())
        if (parameter.stepCount > 0)
            stepCounts[parameter.id] = parameter.stepCount;
    instance.handler().setPerformEditListener([this](Vst::ParamID id, Vst::ParamValue value) {
        if (stepCounts.count(id))
            pendingEdits.emplace_back(id, value);
    });
}

void EditorSession::sendEditsBackOnGrid()
{
    // Taken out first: sending a value back may make the plug-in report further edits.
    const std::vector<std::pair<Vst::ParamID, double>> edits = std::move(pendingEdits);
    // A moved-from vector is left in an unspecified state, so it is cleared before the plug-in can
    // add to it again.
    pendingEdits.clear();
    for (const auto& [id, value] : edits) {
        // The id is always in stepCounts, because the listener records only such ids. With 4
        // steps, 0.6 becomes round(2.4) / 4 = 0.5, clamped to 0..1.
        const double steps = stepCounts[id];
        const double onGrid = std::clamp(std::round(value * steps) / steps, 0.0, 1.0);
        instance.setParameter(id, onGrid);
        echoed.emplace_back(id, onGrid);
    }
}

std::vector<ViewRect> EditorSession::resizeRequests() const
{
    const std::lock_guard<std::mutex> guard(hostSideLock);
    return frame.requests;
}

std::vector<ViewRect> EditorSession::onSizeCalls() const
{
    const std::lock_guard<std::mutex> guard(hostSideLock);
    return sizesGiven;
}

EditorSession::~EditorSession()
{
    close();
}

void EditorSession::close()
{
    stopFollowingEdits();
    if (!plugView)
        return;
    // removed is called only after a successful attached; the frame is cleared before the view is
    // released.
    if (isAttached)
        plugView->removed();
    isAttached = false;
    plugView->setFrame(nullptr);
    plugView->release();
    plugView = nullptr;
}

// Unlike close, the view is released without removed or setFrame(nullptr).
void EditorSession::releaseAttachedView()
{
    stopFollowingEdits();
    if (!plugView)
        return;
    isAttached = false;
    plugView->release();
    plugView = nullptr;
}

void EditorSession::stopFollowingEdits()
{
    // Only a session that follows edits set the listener (the plug-in may be calling the
    // handler from another thread of the host's).
    if (options.keepSteppedValuesOnGrid)
        instance.handler().setPerformEditListener({});
    pendingEdits.clear();
}

void EditorSession::runFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    // A zero or negative duration runs no turn. Each turn waits at most 20 ms or the time left,
    // then sends stepped edits back.
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        offeredLoop->runOnce(std::min(kIdleInterval, std::chrono::duration_cast<std::chrono::milliseconds>(end - now)));
        sendEditsBackOnGrid();
    }
}

bool EditorSession::writePNG(const std::string& path, std::string& error, std::chrono::milliseconds pumpFirst)
{
    // Lets the view draw for pumpFirst before the window is captured under the lock.
    runFor(pumpFirst);
    const std::lock_guard<std::mutex> guard(hostSideLock);
    return hostWindow->writePNG(path, error);
}

tresult PLUGIN_API EditorSession::Frame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    // canResize and getSize call into the view while hostSideLock is free; the lock is taken only
    // for the host's own state.
    if (session.options.asksCanResize)
        view->canResize();
    {
        const std::lock_guard<std::mutex> guard(session.hostSideLock);
        requests.push_back(*newSize);
    }
    // Nothing to do when the view already answers that size.
    ViewRect current;
    // A request for the size the view already answers is recorded but resizes nothing and gives no
    // onSize.
    if (view->getSize(&current) == kResultOk && sameSize(current, *newSize))
        return kResultTrue;
    {
        const std::lock_guard<std::mutex> guard(session.hostSideLock);
        // A request during attach, before the host window exists, is recorded without a resize.
        if (session.hostWindow)
            session.hostWindow->resize(newSize->getWidth(), newSize->getHeight());
    }
    if (session.options.callOnSize)
        session.giveSize(*newSize);
    return kResultTrue;
}

tresult PLUGIN_API EditorSession::Frame::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPlugFrame)
    QUERY_INTERFACE(iid, obj, IPlugFrame::iid, IPlugFrame)
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        // The loop gets a reference for the view, which releases it when done.
        session.offeredLoop->addRef();
        *obj = static_cast<Linux::IRunLoop*>(session.offeredLoop);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
