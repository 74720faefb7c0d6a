#pragma once

#include "engine/core/vocabulary.h"
#include "platform/text/utf8.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// The contents of any asset, undecoded.
struct TextAsset
{
    std::vector<std::uint8_t> Bytes;

    /// The bytes as UTF-8, without a byte-order mark. The view lasts as long as the asset.
    std::string_view Text() const
    {
        return Utf8::SkipByteOrderMark({reinterpret_cast<const char*>(Bytes.data()), Bytes.size()});
    }
};

} // namespace OrvelEngine::ResourceSystem
