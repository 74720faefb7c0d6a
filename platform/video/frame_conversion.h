#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace VideoFrames
{

/// One decoded plane: where its first row starts, and the bytes from one row to the next.
struct Plane
{
    const unsigned char* data = nullptr;
    int stride = 0;
};

/// Where a frame's picture lies in the decoded planes, and how its chroma and matte lie beside it.
struct Picture
{
    int width = 0;
    int height = 0;
    std::ptrdiff_t left = 0;
    std::ptrdiff_t top = 0;
    bool halvedX = false;
    int yShift = 0;
    int matteX = 0;
    int matteY = 0;
    /// The rows to convert, counted from the picture's top; they are written bottom first from the buffer's start.
    int firstRow = 0;
    int rows = 0;
};

class ChromaRow;

/// Turns a decoded frame's luma and chroma planes, and its matte's grey beside the picture where it has one, into
/// pixels: red, green, blue and alpha bytes, or, for a shader that converts them, the luma and chroma samples as they
/// are. It keeps the chroma of a row between calls, so that a frame is converted without taking memory.
class FrameConverter
{
public:
    FrameConverter();
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    /// Before the first frame of this width.
    void Resize(int width);
    /// The picture's rows from `picture.firstRow` into the buffer, bottom first; with `premultiplied` the colours are
    /// multiplied by the matte's alpha.
    void Convert(const Plane (&planes)[3], const Picture& picture, bool useShader, bool hasMatte, bool premultiplied,
                 std::uint8_t* buffer);

private:
    std::unique_ptr<ChromaRow> chroma;
};

} // namespace VideoFrames
