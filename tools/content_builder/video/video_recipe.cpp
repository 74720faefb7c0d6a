/*
 * Turns a Lua description into a list of frames made of SVG layers, and such a list into an
 * encoded video. Read checks the settings first, because they decide at which times the script's
 * frame function is called, and then brings each result into the same layered form. EncodeVideo
 * renders the layers, blends them into opaque pictures in parallel, and feeds these to the encoder
 * one by one in frame order. Description puts the same settings and layers into text without
 * rendering anything.
 */
#include "tools/content_builder/video/video_recipe.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "platform/video/theora_encoder.h"
#include "tools/content_builder/art/svg.h"
#include "tools/content_builder/parallel.h"
#include "tools/content_builder/sound/score.h"

namespace Content
{

namespace
{

constexpr int MaxSide = 4096;
constexpr double MaxLength = 120;

int ReadInt(const Json& fields, const char* name, int low, int high, const Source& source)
{
    // A missing field becomes null, which is no integer, so it fails with the same message as a
    // wrong value.
    const Json& value = fields.contains(name) ? fields.at(name) : Json();
    if (!value.is_number_integer() || value.get<int>() < low || value.get<int>() > high)
    {
        throw source.Error(fmt::format("'{}' must be a whole number from {} to {}", name, low, high), name);
    }
    return value.get<int>();
}

// A lone document and a list both come out as a list with at least one layer, so later code needs
// no special case.
std::vector<VideoLayer> Layers(const Json& result, int frame, const Source& source)
{
    const auto fail = [&] {
        return source.Error(
            fmt::format("frame({}) must give an SVG document or a list of them, each maybe {{ svg, opacity }}", frame),
            "frame");
    };
    const auto layer = [&](const Json& value) {
        if (value.is_string())
        {
            return VideoLayer{value.get<std::string>()};
        }
        // The type of the opacity is checked before it is read as a float, since the JSON library
        // throws an error of its own, without a place in the source, on a value of another type.
        if (!value.is_object() || !value.contains("svg") || !value.at("svg").is_string() ||
            !value.value("opacity", Json(1)).is_number())
        {
            throw fail();
        }
        return VideoLayer{value.at("svg").get<std::string>(), std::clamp(value.value("opacity", 1.0F), 0.0F, 1.0F)};
    };
    if (!result.is_array())
    {
        return {layer(result)};
    }
    // An empty Lua table also arrives as an empty list, so a frame that returns {} is refused.
    if (result.empty())
    {
        throw fail();
    }
    std::vector<VideoLayer> layers;
    for (const Json& value : result)
    {
        layers.push_back(layer(value));
    }
    return layers;
}

/// One layer at the video's size, whatever the document's own size.
Bitmap RenderLayer(const std::string& document, int width, const Source& source, const SpriteRenderer& icons)
{
    const auto declared = FindAttribute(RootTag(document), "width");
    // atof reads the leading number, so "960px" counts as 960, and text without a number gives 0
    // and is refused below.
    const double documentWidth = declared ? std::atof(declared->c_str()) : 0;
    if (documentWidth <= 0)
    {
        throw source.Error("a frame's SVG must give its width in units on its root");
    }
    // Only the width sets the scale: a document 960 wide in a video 1920 wide is drawn at 2. The
    // height follows from the document and may differ from the video's, which EncodeVideo evens
    // out.
    const auto scale = static_cast<float>(width / documentWidth);
    return RenderSvg(icons.EmbedIcons(document, scale), scale);
}

} // namespace

VideoRecipe VideoRecipe::Read(const Source& source, const SourceTree& tree)
{
    VideoRecipe recipe;
    recipe.name = source.name.stem().string();
    recipe.source = source;
    std::vector<Json> results;
    // EvaluateCalls runs this on the table without its function, before the first frame is made.
    // It fills in the recipe on the way, so a bad setting stops the build before the script draws
    // anything.
    const auto framesOf = [&](const Json& fields) {
        CheckFields(fields, {"width", "height", "fps", "length", "quality", "sound"});
        // Clearing the lowest bit rounds an odd size down to even, 1081 to 1080. The lower limit
        // of 2 keeps the result above 0.
        recipe.width = ReadInt(fields, "width", 2, MaxSide, source) & ~1;
        recipe.height = ReadInt(fields, "height", 2, MaxSide, source) & ~1;
        recipe.framesPerSecond = ReadInt(fields, "fps", 1, 60, source);
        recipe.quality = fields.contains("quality") ? ReadInt(fields, "quality", 0, 63, source) : 40;
        if (!fields.contains("length") || !fields.at("length").is_number() || fields.at("length").get<double>() <= 0 ||
            fields.at("length").get<double>() > MaxLength)
        {
            throw source.Error(fmt::format("'length' must be seconds, above 0 and at most {}", MaxLength), "length");
        }
        recipe.length = fields.at("length").get<double>();
        // 2.5 seconds at 30 fps give 75 frames. 0.01 seconds round to 0, and the loop below then
        // still makes one frame, at time 0.
        const auto count = static_cast<int>(std::lround(recipe.length * recipe.framesPerSecond));
        std::vector<double> times;
        for (int frame = 0; frame < std::max(count, 1); ++frame)
        {
            // Each time is computed from the frame's number rather than summed up, so rounding
            // errors do not build up: frame 45 at 30 fps is at 1.5.
            times.push_back(static_cast<double>(frame) / recipe.framesPerSecond);
        }
        return times;
    };
    const Json fields = EvaluateCalls(source, tree, "frame", framesOf, results, Score::VoicesField);
    if (fields.contains("sound"))
    {
        recipe.sound = fields.at("sound");
    }
    for (size_t frame = 0; frame < results.size(); ++frame)
    {
        recipe.frames.push_back(Layers(results[frame], static_cast<int>(frame), source));
    }
    return recipe;
}

// Hashes stand in for the documents to keep the text short. A line break ends each frame, so
// moving a layer to the next frame changes the text. The sound is not part of it.
std::string VideoRecipe::Description() const
{
    std::string description = fmt::format("video {}x{} {} fps q{}\n", width, height, framesPerSecond, quality);
    for (const auto& layers : frames)
    {
        for (const VideoLayer& layer : layers)
        {
            description += fmt::format("{}@{} ", Md5(layer.svg), layer.opacity);
        }
        description += '\n';
    }
    return description;
}

Bytes EncodeVideo(const VideoRecipe& recipe, const SpriteRenderer& icons)
{
    // The blending below walks the layer's pixels by the video's indices, so both sizes must agree
    // exactly. A document of 100x50 in a video of 1920x1080 comes out 960 high and is stretched to
    // 1080.
    const auto render = [&](const std::string& document) {
        Bitmap drawn = RenderLayer(document, recipe.width, recipe.source, icons);
        return drawn.width == recipe.width && drawn.height == recipe.height
                   ? drawn
                   : drawn.Resized(recipe.width, recipe.height);
    };
    // A layer that several frames share, such as a backdrop, is rendered once.
    std::map<std::string, int> uses;
    for (const auto& layers : recipe.frames)
    {
        for (const VideoLayer& layer : layers)
        {
            // A document used twice within one frame counts as shared too, and its opacity plays
            // no part, since that is applied when blending.
            ++uses[layer.svg];
        }
    }
    std::vector<std::string> shared;
    for (const auto& [document, count] : uses)
    {
        if (count > 1)
        {
            shared.push_back(document);
        }
    }
    const std::vector<Bitmap> sharedPictures = ParallelMap(shared, render);
    // The keys view the strings in shared and the values point into sharedPictures, so neither
    // vector may change while frames are being made. The parallel work only reads them.
    std::map<std::string_view, const Bitmap*> byDocument;
    for (size_t index = 0; index < shared.size(); ++index)
    {
        byDocument[shared[index]] = &sharedPictures[index];
    }

    const std::vector<std::vector<std::uint8_t>> pictures =
        ParallelMap(recipe.frames, [&](const std::vector<VideoLayer>& layers) {
            // Over black: a video has no alpha of its own.
            std::vector<Pixel> picture(static_cast<size_t>(recipe.width) * recipe.height, Pixel(0, 0, 0, 1));
            for (const VideoLayer& layer : layers)
            {
                const auto found = byDocument.find(layer.svg);
                // Holds a picture that no other layer uses, just for this pass, so that it is
                // freed before the next layer.
                Bitmap own;
                if (found == byDocument.end())
                {
                    own = render(layer.svg);
                }
                const Bitmap& drawn = found != byDocument.end() ? *found->second : own;
                for (size_t index = 0; index < picture.size(); ++index)
                {
                    // The colours are premultiplied by alpha, so the opacity scales all four
                    // channels. Opaque white at opacity 0.25 over black gives 0.25, which is
                    // stored as 64.
                    const Pixel top = drawn.pixels[index] * layer.opacity;
                    picture[index] = top + picture[index] * (1.0F - top.a);
                }
            }
            std::vector<std::uint8_t> rgba(picture.size() * 4);
            for (size_t index = 0; index < picture.size(); ++index)
            {
                for (int channel = 0; channel < 3; ++channel)
                {
                    // Clamped before the conversion, as a value above 1 would not fit into a byte.
                    const float value = std::clamp(picture[index][channel], 0.0F, 1.0F);
                    rgba[index * 4 + channel] = static_cast<std::uint8_t>(std::lround(value * 255));
                }
                rgba[index * 4 + 3] = 255;
            }
            return rgba;
        });
    Platform::TheoraEncoder encoder({.width = recipe.width,
                                     .height = recipe.height,
                                     .framesPerSecond = recipe.framesPerSecond,
                                     .quality = recipe.quality});
    // All pictures are held in memory until here, 1920 x 1080 x 4 = 8,294,400 bytes for each frame
    // at that size. The encoder takes them in the order of playback, so this loop stays
    // sequential.
    for (const auto& picture : pictures)
    {
        encoder.AddFrame(picture);
    }
    const std::vector<std::uint8_t> file = encoder.Finish();
    return {file.begin(), file.end()};
}

} // namespace Content
