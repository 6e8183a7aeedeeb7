#pragma once
// An X server of the test's own (Xvfb), for tests that change what a server shows every
// client, such as the desktop's resources: the other tests share the run's display and run
// at the same time. While it lives, $DISPLAY names it (under ctest each test runs in a
// process of its own; the previous value comes back at the end). Include after gtest: Xlib's
// macros clash with gtest's names.

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class PrivateXServer
{
public:
    // Starts Xvfb with one screen of width × height; running() tells whether it came up.
    explicit PrivateXServer(int width = 2400, int height = 1600)
    {
        if (const char* display = std::getenv("DISPLAY"))
            previousDisplay = display;
        int ends[2];
        if (pipe(ends) != 0)
            return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> arguments{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen,
                                           "-noreset", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        // Neither of the test's own outputs: a test that dies leaves the server behind, and a
        // server holding the test's output would keep ctest waiting for it to the timeout.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (spawned)
            name = readDisplayNumber(ends[0]);
        close(ends[0]);
        if (!spawned) {
            pid = 0;
            return;
        }
        if (name.empty())
            return;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~PrivateXServer()
    {
        if (previousDisplay)
            setenv("DISPLAY", previousDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool running() const { return !name.empty(); }
    const std::string& displayName() const { return name; }

    // The server's resource database as xrdb leaves it: the RESOURCE_MANAGER property of the
    // root window holds `resources`; nothing removes the property. False when the server
    // cannot be reached.
    bool setResources(const std::optional<std::string>& resources) const
    {
        Display* display = XOpenDisplay(name.c_str());
        if (!display)
            return false;
        const Window root = RootWindow(display, 0);
        if (resources)
            XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources->data()),
                            static_cast<int>(resources->size()));
        else
            XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
        XSync(display, False);
        XCloseDisplay(display);
        return true;
    }

private:
    // Xvfb writes the display number and a newline once it accepts connections.
    static std::string readDisplayNumber(int fd)
    {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            number += c;
        return c == '\n' && !number.empty() ? ":" + number : std::string();
    }

    pid_t pid = 0;
    std::string name;
    std::optional<std::string> previousDisplay;
};

} // namespace testsupport
