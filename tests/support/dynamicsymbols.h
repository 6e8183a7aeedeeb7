#pragma once
// The names a shared object exports, read with nm: what a host's dlsym can find in it.

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace testsupport {

// Defined dynamic symbols of the library at `path`; empty when nm cannot run.
inline std::set<std::string> definedDynamicSymbols(const std::string& path)
{
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (fgets(line, sizeof(line), pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

} // namespace testsupport
