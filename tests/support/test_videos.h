#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Testing
{

/// The colour of a pixel of a frame; (0, 0) is the top left.
using VideoPainter = std::function<std::array<std::uint8_t, 3>(int frame, int x, int y)>;

/// An Ogg Theora file of the given size, rate and number of frames, encoded at the best quality.
std::vector<std::uint8_t> MakeVideo(int width, int height, int framesPerSecond, int frames,
                                    const VideoPainter& painter);

/// Changes a byte of the first header and mends the page's checksum, as a crafted file would.
void PatchVideoHeader(std::vector<std::uint8_t>& file, std::size_t offset, std::uint8_t value);

/// Changes the byte at `at` of an Ogg file and mends the checksum of the page that holds it.
void PatchOggByte(std::vector<std::uint8_t>& file, std::size_t at, std::uint8_t value);

} // namespace Testing
