#pragma once
// The main function of a harness command: parses the command line, prints the usage on --help
// (exit 0) or after a bad command line (exit 2), and otherwise runs the command.
#include <iostream>
#include <string>

namespace harness {

template <class CommandLine>
int commandMain(const char* name, int argc, char** argv,
                bool (*parse)(int, const char* const*, CommandLine&, std::string&), std::string (*usage)(),
                int (*run)(const CommandLine&))
{
    CommandLine commandLine;
    std::string error;
    if (!parse(argc, argv, commandLine, error)) {
        std::cerr << name << ": " << error << "\n\n" << usage();
        return 2;
    }
    if (commandLine.help) {
        std::cout << usage();
        return 0;
    }
    return run(commandLine);
}

} // namespace harness
