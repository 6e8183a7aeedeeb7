#pragma once
// Base64 (RFC 4648 alphabet) for the bitmaps that descriptions carry inline.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI {

// Decodes `text`, skipping whitespace (the data is usually wrapped over many lines).
// Stops at the first '='; any other character outside the alphabet fails the decode
// and gives an empty result.
std::vector<uint8_t> base64Decode(std::string_view text);
std::string base64Encode(const uint8_t* data, std::size_t size);

} // namespace VSTGUI
