/*
 * Reads a host's name from the IHostApplication its context offers and compares names with
 * prefixes regardless of letter case.
 */
#include "vst3/hostname.h"

#include "vst3/utf16text.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <algorithm>
#include <cctype>

namespace Steinberg {
namespace Vst {
namespace Trevok {

std::string hostName(FUnknown* context)
{
    IHostApplication* application = nullptr;
    if (!context ||
        context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&application)) != kResultOk ||
        !application)
        return {};
    String128 name{};
    const bool named = application->getName(name) == kResultOk;
    // Drops the reference the query added, whether or not getName succeeded.
    application->release();
    if (!named)
        return {};
    // Forces a terminator into the last of the 128 units, so the conversion stops inside the
    // buffer even if the host filled all of it.
    name[127] = 0;
    return utf8FromUtf16(name);
}

bool beginsWithAnyIgnoringCase(std::string_view name, std::initializer_list<std::string_view> prefixes)
{
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) {
        // A prefix longer than the name never matches, an empty prefix matches any name, and an
        // empty prefix list gives false.
        return name.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), name.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    });
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
