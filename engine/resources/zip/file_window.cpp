/*
 * Serves a byte range of a file to libzip through its source callback. Open covers the whole file,
 * Narrow opens the same file again with a shifted start, and CreateSource ties a window to libzip,
 * which then drives Serve. Positions are relative to the window, and only Read adds the start to
 * reach the real place in the file.
 */
#include "engine/resources/zip/file_window.h"

#include <algorithm>
#include <filesystem>

namespace DovaDiz
{

FileWindow::FileWindow()
{
    zip_error_init(&error);
}

FileWindow::~FileWindow()
{
    zip_error_fini(&error);
}

std::unique_ptr<FileWindow> FileWindow::Open(const std::string& path)
{
    std::unique_ptr<FileWindow> window(new FileWindow);
    std::error_code sizeError;
    window->path = path;
    window->length = std::filesystem::file_size(path, sizeError);
    window->file.open(path, std::ios::binary);
    if (sizeError || !window->file)
    {
        return nullptr;
    }
    return window;
}

std::unique_ptr<FileWindow> FileWindow::Narrow(std::uint64_t offset, std::uint64_t size) const
{
    // Written as a subtraction so that a huge offset plus size cannot wrap and pass.
    if (offset > length || size > length - offset)
    {
        return nullptr;
    }
    auto window = Open(path);
    if (window)
    {
        // Starts add up through nesting: offset 30 in a window that starts at 100 gives 130.
        window->start = start + offset;
        window->length = size;
    }
    return window;
}

zip_source_t* FileWindow::CreateSource(zip_error_t& creationError)
{
    const auto serve = [](void* self, void* data, zip_uint64_t size, zip_source_cmd_t command) {
        return static_cast<FileWindow*>(self)->Serve(data, size, command);
    };
    return zip_source_function_create(serve, this, &creationError);
}

std::uint64_t FileWindow::Length() const
{
    return length;
}

std::uint64_t FileWindow::LastReadOffset() const
{
    return lastReadOffset;
}

zip_int64_t FileWindow::Serve(void* data, zip_uint64_t size, zip_source_cmd_t command)
{
    switch (command)
    {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    case ZIP_SOURCE_OPEN:
        position = 0;
        seekPending = true;
        return 0;
    case ZIP_SOURCE_READ:
        return Read(data, size);
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t target = zip_source_seek_compute_offset(position, length, data, size, &error);
        if (target < 0)
        {
            return -1;
        }
        // Only a real move needs a seek in the stream, so reads in sequence go on without one. An
        // earlier pending seek is kept.
        seekPending |= static_cast<std::uint64_t>(target) != position;
        position = static_cast<std::uint64_t>(target);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(position);
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = length;
        stat->valid = ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error, data, size);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        // Nothing is released here, since the source does not own the window.
        return 0;
    default:
        zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_int64_t FileWindow::Read(void* data, zip_uint64_t size)
{
    if (seekPending)
    {
        // A failed read leaves the stream's error bits set, and seekg would do nothing until they
        // are cleared.
        file.clear();
        file.seekg(static_cast<std::streamoff>(start + position));
    }
    // At position 90 of 100, a request for 64 bytes gives 10; at the end it gives 0.
    const std::uint64_t count = std::min<std::uint64_t>(size, length - position);
    seekPending = !file.read(static_cast<char*>(data), static_cast<std::streamsize>(count));
    if (seekPending)
    {
        zip_error_set(&error, ZIP_ER_READ, 0);
        return -1;
    }
    lastReadOffset = position;
    position += count;
    return static_cast<zip_int64_t>(count);
}

} // namespace DovaDiz
