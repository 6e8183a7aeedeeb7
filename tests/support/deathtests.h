#pragma once
// Death tests in GoogleTest's "threadsafe" style start the test program again, for a child that
// runs only the statement under test. A cross build's tests that run under user-mode emulation
// (qemu-aarch64 on x86-64) cannot: the machine does not start the target's programs by itself,
// so the program's new start fails before any of it runs. Such a test skips there and says why;
// everywhere else, an aarch64 machine included, it runs.
//
//   if (!testsupport::programCanStartItselfAgain())
//       GTEST_SKIP() << testsupport::noDeathTestsUnderEmulation;
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

inline constexpr const char* noDeathTestsUnderEmulation =
    "this death test starts the test program again, which the emulator running the tests (a cross "
    "build's) cannot do; it runs on the CPU itself and in the native build";

// Whether this program, started again with no test to run, starts and exits normally.
inline bool programCanStartItselfAgain()
{
    static const bool can = [] {
        char program[] = "/proc/self/exe";
        char listNothing[] = "--gtest_filter=-*";
        char* argv[] = {program, listNothing, nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const bool spawned = posix_spawn(&child, program, &quiet, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        if (!spawned)
            return false;
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

} // namespace testsupport
