#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/bitmap.h"
#include "platform/types/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

/// JNG is a JPEG picture in PNG-style chunks, with an optional alpha plane that is a grey PNG or a second JPEG.
namespace OrvelEngine::TextureReaders::JngDecoder
{

struct Picture
{
    Bitmap bitmap;
    bool hasAlpha = false;
};

/// Also takes a plain JPEG file.
Result<Picture> DecompressJng(std::span<const std::uint8_t> bytes);

/// The largest width and height that the picture's parts give in their headers, read without decoding any; nothing
/// when a part is missing or damaged. Also takes a plain JPEG file.
std::optional<std::pair<int, int>> PictureSize(std::span<const std::uint8_t> bytes);

} // namespace OrvelEngine::TextureReaders::JngDecoder
