/*
 * Builds a ZIP archive in memory with libzip. Zip adds the entries in the order of their names and
 * closes the archive, which writes it into a buffer source, then reads the bytes back from there.
 */
#include "tools/content_builder/output/archive.h"

#include <memory>
#include <stdexcept>

#include <zip.h>

namespace Content
{

namespace
{

// The DOS format keeps the day in the low five bits, the month above them and the years since 1980
// above those.
constexpr zip_uint16_t FirstDosDate = (1 << 5) | 1; // 1 January 1980

bool AddEntry(zip_t* archive, const std::string& name, const Bytes& bytes)
{
    // The last argument leaves the bytes with the caller: they are read only when the archive is
    // closed, so the entries must live until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        // The archive takes over the source only when adding succeeds.
        zip_source_free(source);
        return false;
    }
    // A fixed time keeps the clock out of the archive's bytes.
    return zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) == 0 &&
           zip_file_set_dostime(archive, index, 0, FirstDosDate, 0) == 0;
}

} // namespace

Bytes Zip(const Entries& entries)
{
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_source_keep(buffer.get()); // Closing the archive releases one reference.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);

    bool added = true;
    for (const auto& [name, bytes] : entries)
    {
        added = added && AddEntry(archive, name, bytes);
    }
    // A failed close leaves the archive open, so its error can still be read before it is
    // discarded.
    if (!added || zip_close(archive) != 0)
    {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot make an archive: " + reason);
    }

    zip_stat_t status;
    if (zip_source_stat(buffer.get(), &status) != 0 || zip_source_open(buffer.get()) != 0)
    {
        throw std::runtime_error("cannot make an archive without entries");
    }
    Bytes bytes(status.size, '\0');
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

} // namespace Content
