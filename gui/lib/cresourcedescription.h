#pragma once
// Names a module resource: by text (the form used here) or by number.

#include <cstdint>
#include <string>

namespace VSTGUI {

class CResourceDescription
{
public:
    enum Type
    {
        kIntegerType,
        kStringType,
        kUnknownType
    };

    CResourceDescription() = default;
    explicit CResourceDescription(int32_t id) : type(kIntegerType), identifier(id) {}
    CResourceDescription(const char* name) : type(name ? kStringType : kUnknownType), text(name ? name : "") {}
    CResourceDescription(const std::string& name) : type(kStringType), text(name) {}

    Type type = kUnknownType;
    int32_t identifier = 0;
    std::string text;

    // The resource name: the text, or the number written in decimal.
    std::string name() const { return type == kIntegerType ? std::to_string(identifier) : text; }
};

} // namespace VSTGUI
