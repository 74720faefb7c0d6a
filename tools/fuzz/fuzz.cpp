// libFuzzer targets for every format that we parse ourselves. tools/fuzz/run starts them.

#include "engine/actions/params_serializer.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/theora_video.h"
#include "engine/persistence/locale/locale_file_reader.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/catalogue/resource_files_info.h"
#include "engine/resources/graphics/layout_data_manager.h"
#include "engine/resources/graphics/sprite_list.h"
#include "engine/resources/textures/image_readers.h"
#include "engine/resources/textures/pvr_reader.h"
#include "engine/resources/zip/zip_pack.h"
#include "game/economy/reward.h"
#include "platform/core/console.h"
#include "platform/graphics/texture.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/template.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/video/theora_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{

using namespace Game;
using namespace OrvelEngine::ResourceSystem;

std::span<const std::uint8_t> BytesOf(std::string_view input)
{
    return {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()};
}

void Catalogue(std::string_view input)
{
    if (const auto catalogue = ResourceFilesInfoUtils::DeserializeResourceFilesInfoFromJsonString(input))
    {
        (*catalogue)->FileInfoListByGroup();
        (*catalogue)->GroupsByCategory();
    }
}

void SpriteLists(std::string_view input)
{
    constexpr int Side = 64;
    static const auto atlas = TextureReaders::AbstractReader::CreateTextureFromTextureData(
        {Side, Side, TextureFormat::Rgba32, std::vector<std::uint8_t>(Side * Side * 4)});
    GraphResourceHelper::ParseSpriteListString(input, *atlas);
    LayoutDataManager::GetLayoutDataFromStrings("group", Strings::SplitLines(input), 2);
    if (const auto borders = BordersData::DeserializeFromJsonString(input))
    {
        borders->GetBordersDataForPpu(2);
    }
}

void StringsFile(std::string_view input)
{
    // Both files have the same text, which makes cycles easy to find.
    const LocaleTextSource source = [input](const std::string& path) {
        return path == "main.txt" || path == "more.txt" ? std::optional(std::string(input)) : std::nullopt;
    };
    StringTable table;
    LocaleFileReader(source, table, false).Read("main");
}

void Pvr(std::string_view input)
{
    TextureReaders::PvrReader().LoadTexture(BytesOf(input));
}

void Jng(std::string_view input)
{
    TextureReaders::JngReader().LoadTexture(BytesOf(input));
}

void Bundle(std::string_view input)
{
    if (const auto pack = ZipPack::OpenFromMemory("bundle", {input.begin(), input.end()}))
    {
        for (const std::string& name : pack->EntriesNames())
        {
            pack->TryGetEntryStrings(name);
            pack->OpenFromUncompressedZipPack(name);
            Template::Parse(name, pack->TryGetEntryString(name).value_or(""));
        }
    }
}

void RewardJson(std::string_view input)
{
    if (const auto reward = FromJsonText<Game::Types::Reward>(input))
    {
        ToJsonText(*reward);
    }
}

void ActionParameters(std::string_view input)
{
    if (const auto parameters = Actions::ParamsSerializer::Deserialize(input))
    {
        Actions::ParamsSerializer::Serialize(*parameters);
    }
}

void Formatter(std::string_view input)
{
    TryFormat(input, -42, 1234.5678, 0.1f, "text", true, DateTime(2026, 6, 1), TimeSpan::FromSeconds(90061));
}

void SubtitleFile(std::string_view input)
{
    if (const auto records = OrvelEngine::Video::ParseSubtitles(ResourceHelper::SplitTextToLines(input)))
    {
        for (const auto& record : *records)
        {
            OrvelEngine::Video::SubtitleTextAt(*records, record.TimeBegin());
        }
    }
}

/// Gives every whole Ogg page its right checksum, as a crafted file would have, so that mutations reach the decoder.
void MendOggChecksums(std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t Header = 27;
    for (std::size_t page = 0; page + Header <= bytes.size();)
    {
        const std::size_t segments = bytes[page + 26];
        if (std::memcmp(&bytes[page], "OggS", 4) != 0 || page + Header + segments > bytes.size())
        {
            ++page;
            continue;
        }
        std::size_t end = page + Header + segments;
        for (std::size_t segment = 0; segment < segments; ++segment)
        {
            end += bytes[page + Header + segment];
        }
        if (end > bytes.size())
        {
            return;
        }
        std::fill_n(&bytes[page + 22], 4, 0);
        std::uint32_t crc = 0;
        for (std::size_t i = page; i < end; ++i)
        {
            crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
            for (int bit = 0; bit < 8; ++bit)
            {
                crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
            }
        }
        for (int i = 0; i < 4; ++i)
        {
            bytes[page + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        page = end;
    }
}

void VideoFile(std::string_view input)
{
    using namespace OrvelEngine::Plugins::Theora;
    // A copy of exactly the input's size, so that reading past it is caught.
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    MendOggChecksums(bytes);
    for (const RenderType type : {RenderType::XRGB, RenderType::HRGB, RenderType::VRGB})
    {
        TheoraVideo video;
        if (video.Play(bytes, type, type == RenderType::VRGB, type == RenderType::HRGB))
        {
            for (int frame = 0; frame < 8 && video.IsPlaying(); ++frame)
            {
                video.Update(0.25F, frame == 4 ? 100.0F : -1);
            }
        }
    }
}

/// A short video to start the corpus from, for "--video --seed".
std::string VideoSeed()
{
    Platform::TheoraEncoder encoder({.width = 24, .height = 16, .framesPerSecond = 8, .quality = 20});
    std::vector<std::uint8_t> pixels(24 * 16 * 4);
    for (int frame = 0; frame < 6; ++frame)
    {
        for (std::size_t i = 0; i < pixels.size(); ++i)
        {
            pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(frame) * 40);
        }
        encoder.AddFrame(pixels);
    }
    const auto file = encoder.Finish();
    return {file.begin(), file.end()};
}

using Target = void (*)(std::string_view);

constexpr std::pair<std::string_view, Target> Targets[] = {
    {"catalogue", Catalogue},
    {"sprites", SpriteLists},
    {"strings", StringsFile},
    {"pvr", Pvr},
    {"jng", Jng},
    {"bundle", Bundle},
    {"reward", RewardJson},
    {"actions", ActionParameters},
    {"format", Formatter},
    {"subtitles", SubtitleFile},
    {"video", VideoFile},
};

Target chosen = nullptr;

} // namespace

/// libFuzzer leaves flags with two dashes alone, so "--jng" chooses a target.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (const std::string_view argument : std::span(*argv, static_cast<std::size_t>(*argc)))
    {
        for (const auto& [name, target] : Targets)
        {
            if (argument.starts_with("--") && argument.substr(2) == name)
            {
                chosen = target;
            }
        }
    }
    for (const std::string_view argument : std::span(*argv, static_cast<std::size_t>(*argc)))
    {
        if (chosen == &VideoFile && argument == "--seed")
        {
            std::cout << VideoSeed();
            std::exit(0);
        }
    }
    if (!chosen)
    {
        std::cerr << "usage: fuzz --TARGET [libFuzzer flags] [CORPUS]\n";
        std::exit(2);
    }

    Console::SetEcho(false);
    Console::SetStackCapture(LogType::Error, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    chosen({reinterpret_cast<const char*>(data), size});
    return 0;
}
