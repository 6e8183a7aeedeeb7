#pragma once
// A process-wide object that is never destroyed. The GUI layer lives in a plug-in module,
// and hosts may close an editor from their own exit handlers, which run after the module's
// static objects are destroyed; objects that such a late close still reaches (the run-loop
// slot, the manual clock) are kept in static storage without a destructor instead. They
// keep no memory of their own while unused, so unloading the module loses nothing.
//
// Threading: construction is guarded like any function-local static.

#include <new>
#include <utility>

namespace VSTGUI {

template <typename T>
class NoDestructor
{
public:
    template <typename... Arguments>
    explicit NoDestructor(Arguments&&... arguments)
    {
        new (storage) T(std::forward<Arguments>(arguments)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;
    ~NoDestructor() = default;  // on purpose: T's destructor never runs

    T& get() { return *std::launder(reinterpret_cast<T*>(storage)); }

private:
    alignas(T) unsigned char storage[sizeof(T)];
};

} // namespace VSTGUI
