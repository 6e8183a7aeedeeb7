#pragma once
// Runs xdotool (no shell) to move the server's pointer and press buttons, as a user would.

#include "tests/support/childprocess.h"

#include <string>
#include <vector>

namespace testsupport {

// False when xdotool cannot run or fails.
inline bool xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(all) == 0;
}

} // namespace testsupport
