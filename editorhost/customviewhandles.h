#pragma once
// The forwarding handles an editor connector keeps for the custom views and sub-controllers the
// editor registers: one handle per name, made at the name's first registration and kept for
// the connector's life, so that a core may hold on to the handle it was given. Unregistering,
// and the editor's closing, only clear the view inside a handle.
//
// Threading: UI thread (the editor's registrations and closing).
#include "editorhost/customviewcontroller.h"

#include <map>
#include <string>

namespace editorhost {

class CustomViewHandles
{
public:
    enum class Kind { customView, subController };
    using HandleMap = std::map<std::string, CustomViewController*>;

    CustomViewHandles() = default;
    // Deletes every handle: the sub-controllers' first, then the custom views'.
    ~CustomViewHandles();
    CustomViewHandles(const CustomViewHandles&) = delete;
    CustomViewHandles& operator=(const CustomViewHandles&) = delete;

    // The handle of `name`, made on its first registration, now forwarding to `view`.
    CustomViewController* registerView(Kind kind, const std::string& name, ICustomView* view);
    // The first handle in name order that forwards to `view`, now cleared; null when none does.
    CustomViewController* unregisterView(Kind kind, ICustomView* view);
    // Clears every handle: the custom views' first, then the sub-controllers'.
    void clearAll();

    const HandleMap& handles(Kind kind) const { return kind == Kind::customView ? customViews : subControllers; }

private:
    HandleMap& handlesOf(Kind kind) { return kind == Kind::customView ? customViews : subControllers; }

    HandleMap customViews;     // owned handles
    HandleMap subControllers;  // owned handles
};

} // namespace editorhost
