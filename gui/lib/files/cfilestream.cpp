/*
 * Wraps a stdio FILE opened in binary mode and remembers the open mode, so a read or write that
 * mode does not allow returns 0.
 */
#include "gui/lib/files/cfilestream.h"

namespace VSTGUI {

CFileStream::~CFileStream()
{
    close();
}

bool CFileStream::open(UTF8StringPtr path, int32_t mode)
{
    // Any open file is closed first, so a failed open leaves the stream closed.
    close();
    if (!path || !(mode & (kReadMode | kWriteMode)))
        return false;
    const bool read = mode & kReadMode;
    const bool write = mode & kWriteMode;
    const bool truncate = mode & kTruncateMode;
    const char* fileMode = "rb";
    // Read-write opens an existing file (r+b) or truncates (w+b); write alone appends (ab) or
    // truncates (wb); read alone uses rb.
    if (read && write)
        fileMode = truncate ? "w+b" : "r+b";
    else if (write)
        fileMode = truncate ? "wb" : "ab";
    file = std::fopen(path, fileMode);
    openMode = mode;
    return file != nullptr;
}

void CFileStream::close()
{
    if (file)
        std::fclose(file);
    file = nullptr;
    openMode = 0;
}

uint32_t CFileStream::writeRaw(const void* buffer, uint32_t size)
{
    if (!file || !(openMode & kWriteMode) || !buffer)
        return 0;
    return static_cast<uint32_t>(std::fwrite(buffer, 1, size, file));
}

uint32_t CFileStream::readRaw(void* buffer, uint32_t size)
{
    if (!file || !(openMode & kReadMode) || !buffer)
        return 0;
    return static_cast<uint32_t>(std::fread(buffer, 1, size, file));
}

int64_t CFileStream::seek(int64_t position, SeekMode mode)
{
    if (!file)
        return -1;
    // Returns the new position from ftell, or -1 when nothing is open or fseek fails.
    const int whence = mode == SeekMode::kSeekSet ? SEEK_SET : mode == SeekMode::kSeekCurrent ? SEEK_CUR : SEEK_END;
    if (std::fseek(file, static_cast<long>(position), whence) != 0)
        return -1;
    return tell();
}

int64_t CFileStream::tell() const
{
    return file ? static_cast<int64_t>(std::ftell(file)) : -1;
}

void CFileStream::rewind()
{
    if (file)
        std::rewind(file);
}

bool CFileStream::operator<<(const std::string& text)
{
    return writeRaw(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

} // namespace VSTGUI
