#pragma once

#include <string>
#include <vector>

#include "tools/content_builder/art/sprite_renderer.h"
#include "tools/content_builder/output/cache.h"
#include "tools/content_builder/sources/lua_source.h"

namespace Content
{

/// One picture of a frame: an SVG document, drawn at an opacity.
struct VideoLayer
{
    std::string svg;
    float opacity = 1;
};

/// A video: its settings, and each frame's picture as an SVG document or as layers of them, drawn in order.
struct VideoRecipe
{
    std::string name;
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    double length = 0;
    /// 0 to 63.
    int quality = 0;
    /// A sound recipe as in audio/, or null for a silent video.
    Json sound;
    std::vector<std::vector<VideoLayer>> frames;
    Source source;

    /// Reads `video/GROUP/NAME.lua`, calling its `frame` function for every frame.
    static VideoRecipe Read(const Source& source, const SourceTree& tree);

    /// All that the picture is made from, for the cache.
    std::string Description() const;
};

/// Renders the frames, their icons drawn by `icons`, and encodes them as an Ogg Theora file.
Bytes EncodeVideo(const VideoRecipe& recipe, const SpriteRenderer& icons);

} // namespace Content
