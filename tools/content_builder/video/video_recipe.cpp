#include "tools/content_builder/video/video_recipe.h"

#include <cmath>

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
    const Json& value = fields.contains(name) ? fields.at(name) : Json();
    if (!value.is_number_integer() || value.get<int>() < low || value.get<int>() > high)
    {
        throw source.Error(fmt::format("'{}' must be a whole number from {} to {}", name, low, high), name);
    }
    return value.get<int>();
}

std::vector<std::string> Layers(const Json& result, int frame, const Source& source)
{
    if (result.is_string())
    {
        return {result.get<std::string>()};
    }
    std::vector<std::string> layers;
    if (result.is_array())
    {
        for (const Json& layer : result)
        {
            if (!layer.is_string())
            {
                break;
            }
            layers.push_back(layer.get<std::string>());
        }
        if (layers.size() == result.size() && !layers.empty())
        {
            return layers;
        }
    }
    throw source.Error(fmt::format("frame({}) must give an SVG document or a list of them", frame), "frame");
}

/// One layer at the video's size, whatever the document's own size.
Bitmap RenderLayer(const std::string& document, int width, const Source& source)
{
    const auto declared = FindAttribute(RootTag(document), "width");
    const double documentWidth = declared ? std::atof(declared->c_str()) : 0;
    if (documentWidth <= 0)
    {
        throw source.Error("a frame's SVG must give its width in units on its root");
    }
    return RenderSvg(document, static_cast<float>(width / documentWidth));
}

} // namespace

VideoRecipe VideoRecipe::Read(const Source& source, const SourceTree& tree)
{
    VideoRecipe recipe;
    recipe.name = source.name.stem().string();
    recipe.source = source;
    std::vector<Json> results;
    const auto framesOf = [&](const Json& fields) {
        CheckFields(fields, {"width", "height", "fps", "length", "quality", "sound"});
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
        const auto count = static_cast<int>(std::lround(recipe.length * recipe.framesPerSecond));
        std::vector<double> times;
        for (int frame = 0; frame < std::max(count, 1); ++frame)
        {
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

std::string VideoRecipe::Description() const
{
    std::string description = fmt::format("video {}x{} {} fps q{}\n", width, height, framesPerSecond, quality);
    for (const auto& layers : frames)
    {
        for (const std::string& layer : layers)
        {
            description += Md5(layer);
        }
        description += '\n';
    }
    return description;
}

Bytes EncodeVideo(const VideoRecipe& recipe)
{
    const std::vector<std::vector<std::uint8_t>> pictures =
        ParallelMap(recipe.frames, [&](const std::vector<std::string>& layers) {
            Bitmap picture(recipe.width, recipe.height);
            for (const std::string& layer : layers)
            {
                Bitmap drawn = RenderLayer(layer, recipe.width, recipe.source);
                if (drawn.width != recipe.width || drawn.height != recipe.height)
                {
                    drawn = drawn.Resized(recipe.width, recipe.height);
                }
                picture.Draw(drawn, 0, 0);
            }
            // Over black: a video has no alpha of its own.
            std::vector<std::uint8_t> rgba(picture.pixels.size() * 4);
            for (size_t index = 0; index < picture.pixels.size(); ++index)
            {
                for (int channel = 0; channel < 3; ++channel)
                {
                    const float value = std::clamp(picture.pixels[index][channel], 0.0F, 1.0F);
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
    for (const auto& picture : pictures)
    {
        encoder.AddFrame(picture);
    }
    const std::vector<std::uint8_t> file = encoder.Finish();
    return {file.begin(), file.end()};
}

} // namespace Content
