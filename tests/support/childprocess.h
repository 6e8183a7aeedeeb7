#pragma once
// A program a test starts and ends (a real host, a server it needs), found on PATH, with
// variables of its own added to the test's environment and its output thrown away. The
// destructor ends it (SIGTERM, then SIGKILL after a while) and waits for it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess
{
public:
    // Starts `arguments` (the program first); running() tells whether it started.
    ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& variables = {})
    {
        std::vector<std::string> argumentCopies(arguments);
        std::vector<char*> argv;
        for (std::string& argument : argumentCopies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each) {
            const std::string entry(*each);
            if (!variables.count(entry.substr(0, entry.find('='))))
                environment.push_back(entry);
        }
        for (const auto& [name, value] : variables)
            environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { end(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether it started and has not ended yet.
    bool running()
    {
        if (pid <= 0)
            return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            return false;
        }
        return true;
    }
    void end()
    {
        if (!running())
            return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (running()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }

    // Runs a program to its end; its exit status, or -1 when it could not run.
    static int run(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& variables = {})
    {
        ChildProcess child(arguments, variables);
        if (child.pid <= 0)
            return -1;
        int status = 0;
        waitpid(child.pid, &status, 0);
        child.pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = 0;
};

} // namespace testsupport
