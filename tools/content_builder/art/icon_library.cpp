#include "tools/content_builder/art/icon_library.h"

#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/content_builder/art/svg.h"

namespace Content
{

namespace
{

constexpr const char* EmojiList = "/usr/share/unicode/emoji/emoji-test.txt";
constexpr const char* PicturesFolder = "@lobehub/fluent-emoji-3d/assets";
constexpr const char* DrawingsFile = "@iconify-json/fluent-emoji/icons.json";
/// The pictures are 256 pixels wide and bear a little enlarging.
constexpr int LargestFromPicture = 320;

/// Reads lines such as "1F469 200D 1F33E ; fully-qualified # (the emoji) E4.0 woman farmer".
std::map<std::string, std::string> ReadEmojiList()
{
    std::map<std::string, std::string> codePointsByName;
    std::istringstream lines(ReadFile(EmojiList));
    for (std::string line; std::getline(lines, line);)
    {
        const size_t status = line.find("; fully-qualified");
        if (status != std::string::npos && !line.starts_with('#'))
        {
            const size_t name = line.find(' ', line.find(" E", status) + 1);
            codePointsByName.emplace(Slug(line.substr(name)), Slug(line.substr(0, status)));
        }
    }
    return codePointsByName;
}

/// The pictures, unlike the drawings, have the medium-light and the medium skin tone under each other's code point.
std::string PictureName(std::string codePoints)
{
    constexpr std::string_view TonePrefix = "1f3f";
    for (size_t at = codePoints.find(TonePrefix); at != std::string::npos; at = codePoints.find(TonePrefix, at + 1))
    {
        char& tone = codePoints[at + TonePrefix.size()];
        tone = tone == 'c' ? 'd' : tone == 'd' ? 'c' : tone;
    }
    return codePoints;
}

} // namespace

Bitmap IconLibrary::Render(const std::string& name, int side) const
{
    const std::filesystem::path picture = FindPicture(name);
    if (side > LargestFromPicture || picture.empty())
    {
        if (const std::string drawing = FindDrawing(name); !drawing.empty())
        {
            constexpr const char* Document =
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 32 32">{1}</svg>)";
            return RenderSvg(fmt::format(Document, side, drawing), 1);
        }
    }
    if (picture.empty())
    {
        throw std::runtime_error(fmt::format("there is no icon '{}'; the names are those of {}", name, EmojiList));
    }
    return DecodeWebp(ReadFile(picture)).Resized(side, side);
}

std::filesystem::path IconLibrary::FindPicture(const std::string& name) const
{
    std::call_once(namesRead, [this] { codePointsByName = ReadEmojiList(); });
    const auto found = codePointsByName.find(name);
    if (found != codePointsByName.end())
    {
        const std::filesystem::path file = packages / PicturesFolder / (PictureName(found->second) + ".webp");
        if (std::filesystem::exists(file))
        {
            return file;
        }
    }
    return {};
}

std::string IconLibrary::FindDrawing(std::string_view name) const
{
    if (constexpr std::string_view LeftOut = "-skin-tone"; name.ends_with(LeftOut))
    {
        name.remove_suffix(LeftOut.size()); // The drawings are called "woman-farmer-medium".
    }
    // The file is a hundred megabytes of JSON, one member to a line: only the line that is wanted is parsed.
    std::call_once(drawingsRead, [this] { drawings = ReadFile(packages / DrawingsFile); });
    const std::string heading = fmt::format("\t\t\"{}\": {{\n\t\t\t\"body\": ", name);
    const size_t at = drawings.find(heading);
    if (at == std::string::npos)
    {
        return {};
    }
    const size_t first = at + heading.size();
    const size_t last = drawings.rfind('"', drawings.find('\n', first));
    return nlohmann::json::parse(drawings.substr(first, last + 1 - first));
}

} // namespace Content
