/*
 * Wraps a std::string holding UTF-8 text and hands it out as a C string, a std::string or a
 * length. A null C string becomes empty text, both when constructing and when comparing, so null
 * and "" compare equal. The C string and reference conversions point into the held string.
 */
#pragma once
// UTF-8 text as the views keep it.

#include <string>
#include <string_view>

namespace VSTGUI {

class UTF8String
{
public:
    UTF8String() = default;
    UTF8String(const char* text) : string(text ? text : "") {}
    UTF8String(std::string text) : string(std::move(text)) {}
    UTF8String(std::string_view text) : string(text) {}

    const char* get() const { return string.c_str(); }
    const char* data() const { return string.c_str(); }
    const std::string& getString() const { return string; }
    std::size_t length() const { return string.size(); }
    bool empty() const { return string.empty(); }
    operator const char*() const { return string.c_str(); }
    operator const std::string&() const { return string; }

    bool operator==(const UTF8String& o) const { return string == o.string; }
    bool operator!=(const UTF8String& o) const { return string != o.string; }
    bool operator==(const char* o) const { return string == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }
    bool operator==(const std::string& o) const { return string == o; }

private:
    std::string string;
};

} // namespace VSTGUI
