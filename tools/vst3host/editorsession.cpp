#include "tools/vst3host/editorsession.h"

#include "tools/vst3host/plugininstance.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace vst3host {

using namespace Steinberg;

std::unique_ptr<EditorSession> EditorSession::open(PluginInstance& instance, std::string& error,
                                                   const EditorOptions& options)
{
    std::unique_ptr<EditorSession> session(new EditorSession);
    session->hostWindow = HostWindow::create(options.x, options.y, error);
    if (!session->hostWindow)
        return nullptr;
    if (!instance.controller()) {
        error = "the plug-in has no edit controller";
        return nullptr;
    }
    session->plugView = instance.controller()->createView(options.viewName);
    if (!session->plugView) {
        error = std::string("the plug-in has no view \"") + options.viewName + "\"";
        return nullptr;
    }
    if (session->plugView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
        error = "the view does not embed in X11 windows";
        session->plugView->release();
        session->plugView = nullptr;
        return nullptr;
    }
    session->plugView->setFrame(&session->frame);
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(session->hostWindow->id()));
    if (session->plugView->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk) {
        error = "the view refused to attach";
        session->plugView->setFrame(nullptr);
        session->plugView->release();
        session->plugView = nullptr;
        return nullptr;
    }
    return session;
}

EditorSession::~EditorSession()
{
    close();
}

void EditorSession::close()
{
    if (!plugView)
        return;
    plugView->removed();
    plugView->setFrame(nullptr);
    plugView->release();
    plugView = nullptr;
}

void EditorSession::runFor(std::chrono::milliseconds duration)
{
    loop.runFor(duration);
}

bool EditorSession::writePNG(const std::string& path, std::string& error)
{
    // The plug-in draws from its refresh timer; give it a few ticks, then read back.
    runFor(std::chrono::milliseconds(200));
    return hostWindow->writePNG(path, error);
}

tresult PLUGIN_API EditorSession::Frame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    requests.push_back(*newSize);
    session.hostWindow->resize(newSize->getWidth(), newSize->getHeight());
    ViewRect size = *newSize;  // the view may hand in its own rectangle
    view->onSize(&size);
    return kResultTrue;
}

tresult PLUGIN_API EditorSession::Frame::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPlugFrame)
    QUERY_INTERFACE(iid, obj, IPlugFrame::iid, IPlugFrame)
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        session.loop.addRef();
        *obj = static_cast<Linux::IRunLoop*>(&session.loop);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
