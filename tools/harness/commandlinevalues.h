#pragma once
// Values on the harnesses' command lines.
#include "tools/harness/audiofile.h"

#include <string>
#include <vector>

namespace harness {

// The whole text as a number; false for empty text or anything after the number.
bool parseNumber(const std::string& text, double& value);
// The whole text as an integer, decimal or 0x... hexadecimal.
bool parseInteger(const std::string& text, long long& value);
// "N" or "N,N,...": block sizes from 1 to 2^20 frames.
bool parseBlockSizes(const std::string& text, std::vector<int>& sizes);
// "float", "pcm16" or "pcm24".
bool parseFormat(const std::string& text, SampleFormat& format);

} // namespace harness
