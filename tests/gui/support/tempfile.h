#pragma once
// A file in the temporary folder that is removed again at the end of the test.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace guitest {

class TempFile
{
public:
    explicit TempFile(const std::string& name, const std::string& contents = {})
        : path((std::filesystem::temp_directory_path() / ("gui_tests_" + std::to_string(getpid()) + "_" + name)).string())
    {
        if (!contents.empty()) {
            std::ofstream out(path, std::ios::binary);
            out << contents;
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::string path;
};

} // namespace guitest
