#pragma once

#include <zip.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace DovaDiz
{

/// A range of bytes of a file, served to libzip as if it were a whole archive. An archive stored inside another is
/// just a narrower window on the same file, so it is read in place and needs nothing of its parent.
class FileWindow
{
public:
    /// A window on the whole file, or null when it cannot be opened.
    static std::unique_ptr<FileWindow> Open(const std::string& path);
    ~FileWindow();

    /// A window of its own on a part of this one, or null when the part does not fit.
    std::unique_ptr<FileWindow> Narrow(std::uint64_t offset, std::uint64_t size) const;

    /// A libzip source that reads through this window, which must outlive it.
    zip_source_t* CreateSource(zip_error_t& creationError);

    std::uint64_t Length() const;

    /// Where the most recent read began, counted from the start of the window.
    std::uint64_t LastReadOffset() const;

private:
    FileWindow();

    zip_int64_t Serve(void* data, zip_uint64_t size, zip_source_cmd_t command);
    zip_int64_t Read(void* data, zip_uint64_t size);

    std::string path;
    std::ifstream file;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    std::uint64_t position = 0;
    std::uint64_t lastReadOffset = 0;
    bool seekPending = true;
    zip_error_t error;
};

} // namespace DovaDiz
