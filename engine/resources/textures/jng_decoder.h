#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/bitmap.h"
#include "platform/types/result.h"

#include <cstdint>
#include <span>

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

} // namespace OrvelEngine::TextureReaders::JngDecoder
