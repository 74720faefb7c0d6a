/*
 * Encodes small Theora videos from a painter function and changes single bytes in finished Ogg
 * files. An Ogg page carries a checksum over its header and body, so each patch recomputes it;
 * otherwise a reader would drop the page as damaged before it ever looked at the changed byte.
 */
#include "tests/support/test_videos.h"

#include "platform/video/theora_encoder.h"

#include <stdexcept>

namespace Testing
{

std::vector<std::uint8_t> MakeVideo(int width, int height, int framesPerSecond, int frames, const VideoPainter& painter)
{
    Platform::TheoraEncoder encoder(
        {.width = width, .height = height, .framesPerSecond = framesPerSecond, .quality = 63});
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int frame = 0; frame < frames; ++frame)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto colour = painter(frame, x, y);
                // Rows follow each other from the top, four bytes to a pixel: at width 16, the
                // pixel x = 3, y = 2 starts at (2 * 16 + 3) * 4 = 140.
                std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                pixel[0] = colour[0];
                pixel[1] = colour[1];
                pixel[2] = colour[2];
                pixel[3] = 255;
            }
        }
        encoder.AddFrame(pixels);
    }
    return encoder.Finish();
}

namespace
{

/// The checksum of the page of `length` bytes at `start`, counted with its own checksum field as zeros.
void MendPageChecksum(std::vector<std::uint8_t>& file, std::size_t start, std::size_t length)
{
    // Bytes 22 to 25 of the page are the checksum itself and must be zero while it is counted.
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(start + 22), 4, 0);
    std::uint32_t crc = 0;
    for (std::size_t i = start; i < start + length; ++i)
    {
        // Ogg's CRC takes the highest bit first, starts from zero and has no final inversion, so
        // the common reflected CRC-32 of zlib would give another value.
        crc ^= static_cast<std::uint32_t>(file[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000U) ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    for (std::size_t i = 0; i < 4; ++i)
    {
        // Stored lowest byte first: 0x12345678 becomes 78 56 34 12.
        file[start + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

} // namespace

void PatchOggByte(std::vector<std::uint8_t>& file, std::size_t at, std::uint8_t value)
{
    // Each page: 27 bytes, a table of as many segment lengths as its byte 26 says, then the segments.
    for (std::size_t page = 0; page + 27 <= file.size();)
    {
        const std::size_t segments = file[page + 26];
        // The segment table must lie within the file before its lengths are read.
        if (page + 27 + segments > file.size())
        {
            break;
        }
        std::size_t end = page + 27 + segments;
        for (std::size_t segment = 0; segment < segments; ++segment)
        {
            // With two segments of 255 and 10 bytes, the page takes 27 + 2 + 265 = 294 bytes, and
            // the next one starts there.
            end += file[page + 27 + segment];
        }
        // Earlier pages have been passed by, so `at < end` is enough to know that the byte is in
        // this page, header included. A page cut short by the end of the file is not patched, and
        // the search ends in the exception.
        if (at < end && end <= file.size())
        {
            file[at] = value;
            MendPageChecksum(file, page, end - page);
            return;
        }
        page = end;
    }
    throw std::invalid_argument("no page holds that byte");
}

void PatchVideoHeader(std::vector<std::uint8_t>& file, std::size_t offset, std::uint8_t value)
{
    // The first page holds only the first header: 27 bytes, the segment table, then the packet.
    if (file.size() < 27 || file.size() < 27U + file[26])
    {
        throw std::invalid_argument("not an Ogg file");
    }
    // `offset` counts from the start of the packet. With one segment the body begins at 27 + 1 =
    // 28, so offset 0 is byte 28 of the file.
    const std::size_t body = 27U + file[26];
    std::size_t length = 0;
    for (std::size_t segment = 0; segment < file[26]; ++segment)
    {
        length += file[27 + segment];
    }
    // `at` throws `std::out_of_range` for an offset past the end of the file, before anything has
    // been changed.
    file.at(body + offset) = value;
    for (int i = 22; i < 26; ++i)
    {
        file[i] = 0;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < body + length; ++i)
    {
        crc ^= static_cast<std::uint32_t>(file[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000U) ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        file[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

} // namespace Testing
