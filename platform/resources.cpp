#include "platform/resources.h"

#include <cctype>

// The table is produced at build time by morlix_embed_resources() (cmake/embed_resources.cmake)
// for the module or test program that links it. The references are weak: a program without
// resources leaves them unresolved (null), and lookups simply find nothing.
extern "C" {
__attribute__((weak)) extern const platform::ResourceEntry morlix_resource_table[];
__attribute__((weak)) extern const std::size_t morlix_resource_count;
}

namespace platform {

namespace {
bool equalIgnoringCase(std::string_view a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0')
            return false;
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb))
            return false;
    }
    return b[i] == '\0';
}
} // namespace

ResourceData findResource(std::string_view name)
{
    if (&morlix_resource_count == nullptr || morlix_resource_table == nullptr)
        return {};
    for (std::size_t i = 0; i < morlix_resource_count; ++i) {
        const ResourceEntry& entry = morlix_resource_table[i];
        if (entry.name && equalIgnoringCase(name, entry.name))
            return {entry.data, entry.size};
    }
    return {};
}

} // namespace platform
