#pragma once
// Runs an external program without a shell and collects what it prints.

#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

struct ProgramResult
{
    int exitCode = -1;
    std::string output; // standard output
};

// The full path of `program` (searched in PATH unless it holds a '/'), if executable.
std::optional<std::string> findProgram(const std::string& program);
// Runs `arguments` (arguments[0] is the program path) and waits for it; nothing when it
// cannot be started.
std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments);

} // namespace VSTGUI
