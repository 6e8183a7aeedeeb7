#pragma once
// An owning handle for reference-counted objects: holds one reference while set.

#include <utility>

namespace VSTGUI {

template <typename T>
class SharedPointer
{
public:
    SharedPointer() = default;
    // Takes a new reference on `object` (the caller keeps its own).
    SharedPointer(T* object) : pointer(object) { rememberIfSet(); }
    // Adopts the caller's reference instead of taking a new one.
    SharedPointer(T* object, bool adopt) : pointer(object)
    {
        if (!adopt)
            rememberIfSet();
    }
    SharedPointer(const SharedPointer& other) : pointer(other.pointer) { rememberIfSet(); }
    SharedPointer(SharedPointer&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template <typename U>
    SharedPointer(const SharedPointer<U>& other) : pointer(other.get())
    {
        rememberIfSet();
    }
    ~SharedPointer() { forgetIfSet(); }

    SharedPointer& operator=(T* object)
    {
        if (object != pointer) {
            forgetIfSet();
            pointer = object;
            rememberIfSet();
        }
        return *this;
    }
    SharedPointer& operator=(const SharedPointer& other) { return *this = other.pointer; }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other) {
            forgetIfSet();
            pointer = std::exchange(other.pointer, nullptr);
        }
        return *this;
    }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    operator T*() const { return pointer; }
    explicit operator bool() const { return pointer != nullptr; }

    // Gives up the held reference without releasing it.
    T* release() { return std::exchange(pointer, nullptr); }

private:
    void rememberIfSet()
    {
        if (pointer)
            pointer->remember();
    }
    void forgetIfSet()
    {
        if (pointer)
            pointer->forget();
    }

    T* pointer = nullptr;
};

// Wraps an object whose creation reference the pointer takes over.
template <typename T>
SharedPointer<T> owned(T* object)
{
    return SharedPointer<T>(object, true);
}

// Wraps an object and takes a further reference on it.
template <typename T>
SharedPointer<T> shared(T* object)
{
    return SharedPointer<T>(object);
}

template <typename T, typename... Args>
SharedPointer<T> makeOwned(Args&&... args)
{
    return owned(new T(std::forward<Args>(args)...));
}

} // namespace VSTGUI
