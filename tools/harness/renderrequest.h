#pragma once
// What both harnesses check before they render a buffer block by block.
#include "tools/harness/audiofile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace harness {

// False with `error` filled for an input without channels or a block size that is not positive.
inline bool checkRenderRequest(const AudioBuffer& input, const std::vector<int>& blockSizes, std::string& error)
{
    if (input.channels.empty()) {
        error = "the input has no channels";
        return false;
    }
    if (blockSizes.empty() || !std::all_of(blockSizes.begin(), blockSizes.end(), [](int size) { return size > 0; })) {
        error = "block sizes must be positive";
        return false;
    }
    return true;
}

} // namespace harness
