#pragma once
// Module resources: named blobs linked into the module at build time (the Linux stand-in
// for the resources a Windows module carries). Names are matched ignoring ASCII case, as
// Windows matches resource names.
//
// Threading: the table is constant data; lookups are safe from any thread.

#include <cstddef>
#include <string_view>

namespace platform {

struct ResourceEntry
{
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

struct ResourceData
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    explicit operator bool() const { return data != nullptr; }
    std::string_view text() const { return {reinterpret_cast<const char*>(data), size}; }
};

// The resource named `name`, or an empty ResourceData when the module has none by that name.
ResourceData findResource(std::string_view name);

} // namespace platform
