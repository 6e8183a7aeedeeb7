#pragma once
// Running a program of this build tree (morlix-host) from a test. In a cross build the tests
// themselves run under an emulator (qemu-aarch64 for an aarch64 build on x86-64), and the
// machine cannot start the target's programs by itself, so the program runs under the same
// emulator. BUILT_PROGRAM_EMULATOR names that emulator; it is empty in a native build.
#include <string>
#include <vector>

namespace testsupport {

// The command line, program first, that runs `program` with `arguments` on this machine.
inline std::vector<std::string> builtProgramCommand(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command;
    const std::string emulator = BUILT_PROGRAM_EMULATOR;
    if (!emulator.empty())
        command.push_back(emulator);
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

} // namespace testsupport
