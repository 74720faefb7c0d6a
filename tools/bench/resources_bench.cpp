/*
 * Times two loading paths of the resource system on input built in memory: reading a large
 * catalogue from JSON text, and turning a zipped sprite atlas into sprite data. Each input is made
 * once, before the timed loop, so an iteration covers the engine's work and not the making of its
 * data.
 */
#include "engine/resources/catalogue/resource_files_info.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/graphics/sprite_list.h"
#include "engine/resources/zip/zip_pack.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/json/json.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace OrvelEngine::ResourceSystem
{
namespace
{

/// 1,024 groups, each with two graphic archives, a pack and a bundle.
std::string LargeCatalogue()
{
    Json catalogue = {{"Version", ResourceFilesInfo::lastVersion}};
    for (int group = 0; group < 1024; ++group)
    {
        const std::string name = fmt::format("group_{}", group);
        // Called four times a group, which gives the 4,096 files of the benchmark's name. Only the
        // bundle passes contents; the others list none.
        const auto addFile = [&](const char* suffix, ResourceVariant variant, Json contents = Json::array()) {
            catalogue["FilesInfo"].push_back({{"n", name + suffix},
                                              {"s", 123456},
                                              {"m", "900150983cd24fb0d6963f7d28e17f72"},
                                              {"v", variant},
                                              {"g", group},
                                              {"c", contents},
                                              {"d", Json::array()}});
        };
        addFile("_png@1x.zip", ResourceVariant::GraphZip);
        addFile("_png@2x.zip", ResourceVariant::GraphZip);
        addFile(".zip", ResourceVariant::Zip);
        addFile(".bundle", ResourceVariant::Bundle, Json::array({"Assets/GameData/" + name + ".template"}));
        catalogue["GroupsInfo"].push_back({{"n", name}, {"c", 0}, {"d", Json::array()}});
        catalogue["ResTypesKeyPaths"]["UISprite"][name] = "Assets/GameData/" + name + '/';
    }
    return DumpJson(catalogue);
}

void LoadCatalogue(benchmark::State& state)
{
    const std::string text = LargeCatalogue();
    for (auto _ : state)
    {
        const auto catalogue = *ResourceFilesInfoUtils::DeserializeResourceFilesInfoFromJsonString(text);
        // Overwritten on each pass, so the report shows the last iteration's value and not a mean.
        state.counters["filter_ms"] = catalogue->FiltrateTime() * 1000;
    }
}
BENCHMARK(LoadCatalogue)->Name("resources.catalogue_4096_files")->Unit(benchmark::kMillisecond);

/// A 1024 x 1024 PNG atlas of 64 shaded discs.
ZipPackedAtlas FullAtlas()
{
    constexpr int Side = 1024;
    constexpr int Cell = 128;
    Bitmap picture(Side, Side);
    std::string lines;
    for (int y = 0; y < Side; ++y)
    {
        for (int x = 0; x < Side; ++x)
        {
            // Distance from the centre of the pixel's own cell. The farthest pixel is a corner, at
            // hypot(64, 64) = 90 once truncated, so the value fits a byte. Corners fail the test
            // below and stay unpainted.
            const auto distance = static_cast<std::uint8_t>(std::hypot(x % Cell - Cell / 2, y % Cell - Cell / 2));
            if (distance < Cell / 2)
            {
                // The casts keep the low eight bits, so the shading repeats every 256 pixels: x =
                // 300 gives 44.
                picture.At(x, y) = {distance, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255};
            }
            if (x % Cell == 0 && y % Cell == 0)
            {
                // Written once a cell, at its top left pixel. Doubled braces print as single ones:
                // the second cell gives "disc_128_0 {Rect=128 0 128 128}".
                lines += fmt::format("disc_{0}_{1} {{Rect={0} {1} {2} {2}}}\n", x, y, Cell);
            }
        }
    }
    DovaDiz::ZipWriter writer;
    writer.SetCompressLevel(DovaDiz::ZipWriter::StoreLevel);
    writer.AddBuffer("atlas_0.sprites", lines);
    writer.AddBuffer("atlas_0.png", EncodePng(picture));
    // The sprite list named here must match the entry added above.
    return {ZipPack::OpenFromMemory("bench", writer.FinalizeArchiveInMemory().value()), "atlas_0.sprites", "en-US",
            GraphResourcesFormats::png};
}

void BuildAtlas(benchmark::State& state)
{
    const ZipPackedAtlas atlas = FullAtlas();
    for (auto _ : state)
    {
        // A processor builds each of its atlases once.
        PackedResourceProcessor processor({atlas}, [](const TextureAtlasData& built) {
            // Keeps the sprite data observable, so the compiler cannot drop the work that makes
            // it.
            benchmark::DoNotOptimize(GraphResourceHelper::GetSpriteDataFromStrings(built, {}));
        });
        processor.ProcessPackedResources();
    }
}
BENCHMARK(BuildAtlas)->Name("resources.atlas_1024_png")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine::ResourceSystem
