#pragma once
// The forwarding handle the core receives for each registered custom view or sub-controller.
// It outlives the view: while no view is set (before registration, after unregistration or
// once the editor closes) every call does nothing.
//
// Threading: `view` is set and cleared on the UI thread. The core of this product never feeds
// a view; a core that did so from the audio thread would need its own hand-over, because the
// pointer is cleared without synchronisation when the editor closes.
#include "PluginKernel/icustomview.h"

namespace editorhost {

class CustomViewController : public ICustomView
{
public:
    explicit CustomViewController(ICustomView* target = nullptr)
        : view(target)
    {
    }

    void updateView() override
    {
        if (view)
            view->updateView();
    }
    void pushDataValue(double value) override
    {
        if (view)
            view->pushDataValue(value);
    }
    void sendMessage(void* message) override
    {
        if (view)
            view->sendMessage(message);
    }

    virtual ~CustomViewController() = default;

    ICustomView* view = nullptr;  // not owned
};

} // namespace editorhost
