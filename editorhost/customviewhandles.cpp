/*
 * Owns one forwarding handle per name and kind. Registering reuses or makes the handle,
 * unregistering and clearing only null its view, and only the destructor deletes handles.
 */
#include "editorhost/customviewhandles.h"

namespace editorhost {

CustomViewHandles::~CustomViewHandles()
{
    for (auto& [name, handle] : subControllers)
        delete handle;
    for (auto& [name, handle] : customViews)
        delete handle;
}

CustomViewController* CustomViewHandles::registerView(Kind kind, const std::string& name, ICustomView* view)
{
    // operator[] inserts null for a new name, so a handle is made here once and repointed on every
    // later registration.
    CustomViewController*& handle = handlesOf(kind)[name];
    if (!handle)
        handle = new CustomViewController(view);
    else
        handle->view = view;
    return handle;
}

CustomViewController* CustomViewHandles::unregisterView(Kind kind, ICustomView* view)
{
    for (auto& [name, handle] : handlesOf(kind)) {
        if (handle->view == view) {
            handle->view = nullptr;
            return handle;
        }
    }
    return nullptr;
}

void CustomViewHandles::clearAll()
{
    for (auto& [name, handle] : customViews)
        handle->view = nullptr;
    for (auto& [name, handle] : subControllers)
        handle->view = nullptr;
}

} // namespace editorhost
