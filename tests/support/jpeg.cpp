/*
 * Compresses a picture with libjpeg straight into memory, pulling rows from the caller as the
 * encoder advances, and returns the result as a string.
 */
#include "tests/support/jpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace Testing
{

std::string EncodeJpeg(int width, int height, bool grey, int quality,
                       const std::function<const unsigned char*(int y)>& row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and zero makes the library allocate the buffer, which is then ours to
    // free.
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 4;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that must be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // The library reads the row and never writes it.
        JSAMPROW rows = const_cast<JSAMPROW>(row(static_cast<int>(info.next_scanline)));
        // This advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return bytes;
}

} // namespace Testing
