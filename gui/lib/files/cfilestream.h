#pragma once
// A file opened for reading and/or writing raw bytes, in binary mode (no translation of
// line ends). The file is closed by close() or when the stream is destroyed.

#include <cstdint>
#include <cstdio>
#include <string>

#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CFileStream
{
public:
    enum Mode : int32_t
    {
        kReadMode = 1 << 0,
        kWriteMode = 1 << 1,
        kTruncateMode = 1 << 2, // with kWriteMode: start from an empty file
    };
    enum class SeekMode
    {
        kSeekSet,
        kSeekCurrent,
        kSeekEnd
    };

    CFileStream() = default;
    ~CFileStream();
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // Write without truncation appends; write with truncation replaces the file.
    bool open(UTF8StringPtr path, int32_t mode);
    void close();
    bool isOpen() const { return file != nullptr; }

    // Bytes written or read.
    uint32_t writeRaw(const void* buffer, uint32_t size);
    uint32_t readRaw(void* buffer, uint32_t size);
    int64_t seek(int64_t position, SeekMode mode);
    int64_t tell() const;
    void rewind();

    // Writes the text's bytes as they are (no length, no terminator).
    bool operator<<(const std::string& text);

private:
    FILE* file = nullptr;
    int32_t openMode = 0;
};

} // namespace VSTGUI
