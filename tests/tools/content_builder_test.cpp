/*
 * Feeds small source trees to the content builder and checks the packages that come out, down to
 * single pixels, samples and error messages. A fixture test writes its sources with Write, runs
 * the builder, and reads the result back with Packed, which opens the outer archive; nested
 * bundles take a further Unzip. Sources, cache and output share one temporary folder for the
 * length of a test, so a second Write or Build carries on from the first. HalvedPng and
 * RecordDiceThrows are also called directly, without a builder.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

#include <glm/ext/vector_uint4_sized.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include "platform/math/dice_physics.h"
#include "tests/support/temp_folder.h"
#include "tools/content_builder/art/bitmap.h"
#include "tools/content_builder/builder.h"
#include "tools/content_builder/dice/dice_throws.h"
#include "tools/content_builder/sound/synthesiser.h"

namespace fs = std::filesystem;
using namespace Content;
using testing::HasSubstr;

namespace
{

// The attributes are pasted unescaped into the opening tag, and the test of mistakes relies on
// that: a value that starts with a closing bracket and ends with a slash ends the svg tag early
// and puts an image element before the rect, with the bracket that follows here closing it.
std::string Rectangle(int width, int height, const std::string& fill, const std::string& attributes = {})
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' " + attributes + "><rect width='100%' height='100%' fill='" + fill + "'/></svg>";
}

class ContentBuilderTest : public testing::Test
{
protected:
    // Files of an earlier call stay in place unless the same name is written again. Other roots,
    // such as "base" and "overlay", lie beside the sources and have no effect until a test passes
    // them to the builder.
    void Write(const Entries& files, const std::string& root = "sources") const
    {
        for (const auto& [name, text] : files)
        {
            WriteFile(folder / root / name, text);
        }
    }

    // The folders are the same on each call, so a repeated build meets the output and the cache of
    // the one before.
    void Build(const fs::path& base = {}) const { builder.Build(folder / "sources", folder / "out", base); }

    /// Reads an archive with `unzip`, which also checks it.
    Entries Unzip(const Bytes& archive) const
    {
        const Testing::TempFolder scratch;
        WriteFile(scratch / "archive.zip", archive);
        const std::string command = "cd '" + scratch.Path().string() + "' && unzip -q archive.zip -d files";
        // ASSERT_EQ returns without a value and cannot stand in a function that returns Entries,
        // so a failed unzip is recorded here and the reading goes on.
        EXPECT_EQ(std::system(command.c_str()), 0);
        Entries entries;
        for (const auto& entry : fs::recursive_directory_iterator(scratch / "files"))
        {
            // Folders leave no entry, so a comparison with expected Entries is about files alone,
            // keyed by their path inside the archive.
            if (entry.is_regular_file())
            {
                entries[entry.path().lexically_relative(scratch / "files").string()] = ReadFile(entry.path());
            }
        }
        return entries;
    }

    // Opens the archive afresh on each call, so after a second Build it gives the new content. A
    // name that is not in the package makes at() throw, which fails the test.
    Bytes Packed(const std::string& name) const
    {
        return Unzip(ReadFile(folder / "out/application.zip")).at("assets/assetpack/" + name);
    }

    // Declared before the builder, whose initialiser takes the cache path from it; the other order
    // would use the folder before it exists.
    Testing::TempFolder folder;
    Builder builder{"tools/setup/node_modules", folder / "cache", "1.2.3"};
};

TEST_F(ContentBuilderTest, CatalogueDescribesEveryFileOfThePackage)
{
    Write({{"scripts/application.lua", "return 1"},
           {"kit/init.lua", "return { node = function(name) return { name = name, children = {} } end }"},
           {"windows/shop/_part.lua", "return 'not a window'"},
           {"windows/shop/WinShop.lua", "return require('kit').node('WinShop')"},
           {"scenes/town.lua", "return { name = 'town', layer = 3, scale = 0.5 }"},
           {"strings/en-US/common.hud.txt", "\xEF\xBB\xBF; the top bar\r\nGOLD = Gold"},
           {"strings/en-US/common.board.txt", "SELL = Sell\n"},
           {"strings/ru-RU/common.txt", "gold = Золото\n"},
           {"art/sprites/items/seed_1.svg", Rectangle(4, 4, "red")}});
    Build();

    const Json catalogue = Json::parse(Packed("__info.json"));
    ASSERT_EQ(catalogue["FilesInfo"].size(), 5u);
    for (const Json& record : catalogue["FilesInfo"])
    {
        const fs::path name = record["n"].get<std::string>();
        const Bytes file = Packed(name);
        EXPECT_EQ(record["s"], file.size());
        EXPECT_EQ(record["m"], Md5(file));
        // The internal list names a file with its hash between stem and extension, as in
        // strings_HASH.bundle. The newline in the expected text makes sure that nothing follows
        // the extension.
        EXPECT_THAT(Packed("_internal_files.txt"),
                    HasSubstr(name.stem().string() + "_" + Md5(file) + name.extension().string() + "\n"));
        // The "c" list has one element for each file inside a bundle and is empty for the other
        // packages, zip archives included.
        EXPECT_EQ(record["c"].size(), name.extension() == ".bundle" ? Unzip(file).size() : 0);
        // The "g" of a record is an index into GroupsInfo, so the group's name has to be looked up
        // there.
        EXPECT_EQ(catalogue["GroupsInfo"][record["g"].get<int>()]["n"], name == "items_png@2x.zip" ? "items" : "_base");
    }
    EXPECT_EQ(Packed("resources.ver"), "1.2.3.0");
    // A single template shows that _part.lua, with its leading underscore, was not taken for a
    // window. The keys come out sorted, which makes a comparison of the text possible.
    EXPECT_EQ(Unzip(Packed("windows.bundle")),
              (Entries{{"Assets/GameData/_windows/WinShop.template", R"({"children":[],"name":"WinShop"})"}}));
    EXPECT_EQ(Unzip(Packed("scene_town.bundle")),
              (Entries{{"Assets/GameData/_scenes/town/town.scene", R"({"layer":3,"name":"town","scale":0.5})"}}));
    // The part after the first dot of a strings file's name falls away: common.board and
    // common.hud are joined into common.txt, in the order of their names. The byte order mark, the
    // comment and the carriage return are gone. en-US goes to GameData and other languages to
    // their own folder. The Russian "gold" passes as a translation of GOLD, so keys match without
    // regard to case.
    EXPECT_EQ(Unzip(Packed("strings.bundle")), (Entries{{"Assets/GameData/common.txt", "SELL = Sell\nGOLD = Gold\n"},
                                                        {"Assets/Languages/ru-RU/common.txt", "gold = Золото\n"}}));
}

TEST_F(ContentBuilderTest, AtlasesHoldEverySpriteWhereTheirListsSay)
{
    // Too much for one atlas, and one sprite too wide for any.
    Write({{"art/ui/hud/ff0000.svg", Rectangle(700, 700, "#ff0000")},
           {"art/ui/hud/00ff00.svg", Rectangle(700, 700, "#00ff00")},
           {"art/ui/hud/0000ff.svg", Rectangle(1100, 3, "#0000ff")},
           {"art/ui/hud/ffff00.svg", Rectangle(9, 20, "#ffff00", "data-border='1 2 3 4' data-position='-5 6'")}});
    Build();

    const Entries pack = Unzip(Packed("hud_png@2x.zip"));
    int sprites = 0;
    // A missing atlas makes at() throw, so the loop also proves that there are at least three.
    for (const std::string atlas : {"atlas_0", "atlas_1", "atlas_2"})
    {
        const Bitmap texture = DecodePng(pack.at(atlas + ".png"));
        std::istringstream lines(pack.at(atlas + ".sprites"));
        for (std::string line; std::getline(lines, line); ++sprites)
        {
            // Each sprite is named after its own colour in hexadecimal, so the line of the list
            // also tells which pixels to expect.
            unsigned rgb = 0;
            int x = 0, y = 0, width = 0, height = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "%x {Rect=%d %d %d %d}", &rgb, &x, &y, &width, &height), 5);
            // For ff0000 the shifts give 255, 0 and 0, and the division turns them into the 0 to 1
            // range of a Pixel.
            const Pixel colour = Pixel(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 0xff) / 255.0f;
            EXPECT_EQ(texture.At(x, y), colour) << line;
            // Together with the first corner this shows that the rectangle has the right size as
            // well as the right place; a wrong width or height would usually land on another
            // colour.
            EXPECT_EQ(texture.At(x + width - 1, y + height - 1), colour) << line;
            // One pixel left of the rectangle and one below it, diagonally outside the corner. The
            // sprite's colour has to go on there, so that filtered sampling at the edge does not
            // mix in a neighbour.
            EXPECT_EQ(texture.Nearest(x - 1, y + height), colour) << "the edge is not repeated: " << line;
        }
    }
    // Counted over the three lists together: four sources, four lines, so no sprite is missing or
    // listed twice.
    EXPECT_EQ(sprites, 4);
    // Borders and positions are written in SVG units and stored in pixels of the double density
    // art: the border 1 2 3 4 becomes x 2, y 4, z 6, w 8, and the position -5 6 becomes -10 12.
    // The three sprites without such attributes do not appear.
    EXPECT_EQ(Unzip(Packed("hud.zip")), (Entries{{"borders.json", R"({"ffff00":{"2":{"w":8,"x":2,"y":4,"z":6}}})"},
                                                 {"layouts@2x.list", "ffff00 {Position=-10 12}\n"}}));
}

TEST_F(ContentBuilderTest, AnAtlasIsCutToItsSpritesInWholeStepsOfItsSmallerCopies)
{
    // Two sprites of 200 x 80 pixels with their margins go above each other in a square of 256, which they fill to
    // 208 x 176.
    Write({{"art/ui/hud/ff0000.svg", Rectangle(100, 40, "#ff0000")},
           {"art/ui/hud/00ff00.svg", Rectangle(100, 40, "#00ff00")}});
    Build();

    const Entries pack = Unzip(Packed("hud_png@2x.zip"));
    // The used 208 x 176 is rounded up to multiples of 32: 7 x 32 is 224 and 6 x 32 is 192. Both
    // sides can then be halved several times without a remainder, which the half copy below shows
    // once.
    EXPECT_EQ(PngSize(pack.at("atlas_0.png")), glm::ivec2(224, 192));
    EXPECT_EQ(PngSize(pack.at("atlas_0.half.png")), glm::ivec2(112, 96));
    // A second atlas would mean that the two sprites were not packed above each other.
    EXPECT_FALSE(pack.contains("atlas_1.png"));
}

TEST_F(ContentBuilderTest, DoubleDensityArtCarriesAHalvedCopyWhereItCanBeHalved)
{
    // Drawn at double density, the tiny picture is 60 x 60. Both sides are even, so it is the size
    // and not an odd side that leaves it without a halved copy.
    Write({{"art/sprites/paint/wide.svg", Rectangle(130, 96, "red", "opacity='0.5'")},
           {"art/sprites/paint/tiny.svg", Rectangle(30, 30, "red")}});
    Build();

    const Entries pack = Unzip(Packed("paint_png@2x.zip"));
    EXPECT_EQ(PngSize(pack.at("wide.png")), glm::ivec2(260, 192));
    EXPECT_EQ(PngSize(pack.at("wide.half.png")), glm::ivec2(130, 96));
    EXPECT_TRUE(pack.contains("tiny.png"));
    EXPECT_FALSE(pack.contains("tiny.half.png")) << "too small to halve";
}

TEST(HalvedPng, MultipliesByAlphaThenAveragesEachSquareInWholeNumbersAsTheGameDoes)
{
    // Each square of four: opaque red, half-transparent green, a colour that does not show, and a faint one.
    constexpr int Side = 64;
    // In the order top left, top right, bottom left, bottom right. Multiplied by alpha, the green
    // 255 at alpha 128 becomes 128, the third pixel gives nothing, and the faint one's red 200 at
    // alpha 1 is 0.78 and rounds to 1, while its 100 and 50 round to 0. Averaging before
    // multiplying would let the hidden colour show.
    const std::array<glm::u8vec4, 4> square = {
        glm::u8vec4(255, 0, 0, 255), {0, 255, 0, 128}, {10, 20, 30, 0}, {200, 100, 50, 1}};
    std::vector<glm::u8vec4> pixels(Side * Side);
    for (int y = 0; y < Side; ++y)
    {
        for (int x = 0; x < Side; ++x)
        {
            // The remainders pick a place within the 2 x 2 square, so the pattern repeats in step
            // with the squares that are averaged, and one expected pixel holds for the whole
            // result.
            pixels[y * Side + x] = square[(y % 2) * 2 + x % 2];
        }
    }
    png_image image{.version = PNG_IMAGE_VERSION, .width = Side, .height = Side, .format = PNG_FORMAT_RGBA};
    // This is an upper bound for the buffer. Writing puts the true length into size, and the
    // buffer is then cut to it, so that no zero bytes trail behind the PNG.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes png(size, '\0');
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    png.resize(size);

    const Bytes halved = HalvedPng(png);
    png_image read{.version = PNG_IMAGE_VERSION};
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, halved.data(), halved.size()));
    ASSERT_EQ(read.width, Side / 2u);
    // Beginning to read fills in the format of the file itself. Asking for RGBA before finishing
    // makes libpng deliver four bytes a pixel, which is what the vector holds.
    read.format = PNG_FORMAT_RGBA;
    std::vector<glm::u8vec4> result(Side * Side / 4);
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, result.data(), 0, nullptr));
    // (255 + 0 + 0 + 1 + 2) / 4, (0 + 128 + 0 + 0 + 2) / 4, 2 / 4 and (255 + 128 + 0 + 1 + 2) / 4.
    EXPECT_TRUE(std::ranges::all_of(result, [](glm::u8vec4 pixel) { return pixel == glm::u8vec4(64, 32, 0, 96); }));

    // One more row makes the height 65 while the width stays 64, so a single odd side is enough to
    // rule out halving.
    pixels.resize(Side * (Side + 1));
    image.height = Side + 1;
    // size still holds the length of the first PNG, so the bound has to be worked out again for
    // the taller picture.
    size = PNG_IMAGE_PNG_SIZE_MAX(image);
    png.assign(size, '\0');
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    png.resize(size);
    EXPECT_EQ(HalvedPng(png), "") << "the game keeps a picture of an odd side whole";
}

TEST_F(ContentBuilderTest, IconsComeOutlinedAtEverySizeAndInsideSvg)
{
    Write({{"art/sprites/items/icons.lua",
            "return { small = 'red-circle', large = { icon = 'red-circle', size = 200 } }"},
           {"art/sprites/items/placed.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                            "<image href='icon:red-circle' width='100' height='100'/></svg>"}});
    Build();

    const Entries pack = Unzip(Packed("items_png@2x.zip"));
    // An icon given by name alone comes out 256 pixels wide; a size of 200 and an SVG of 100 are
    // doubled to 400 and 200.
    for (const auto& [name, side] : {std::pair{"small.png", 256}, {"large.png", 400}, {"placed.png", 200}})
    {
        const Bitmap icon = DecodePng(pack.at(name));
        ASSERT_EQ(icon.width, side);
        int edge = 0;
        // Walks in along the middle row from the left until the first fully opaque pixel. The
        // limit of half the width ends the walk in a picture that has none.
        while (edge < side / 2 && icon.At(edge, side / 2).a < 1)
        {
            ++edge;
        }
        // At least one pixel before the outline is not opaque, so the outline is not cut off by
        // the picture's edge. It is dark, with little red, while the centre keeps the red of the
        // icon.
        EXPECT_GT(edge, 0) << name;
        EXPECT_LT(icon.At(edge, side / 2).r, 0.4f) << name;
        EXPECT_GT(icon.At(side / 2, side / 2).r, 0.8f) << name;
    }
}

TEST_F(ContentBuilderTest, ALoopIsExactlyAsLongAsItsScoreAndRingsOverItsBeginning)
{
    Write({{"audio/music/tune.lua", R"(return { tune = { tempo = 120, loop = true, volume = 0.5,
                                           { instrument = "glockenspiel", notes = "r:3 | C6:2/3 E6+G6:1/3" } } })"}});
    Build();

    const Entries bundle = Unzip(Packed("audio_music.bundle"));
    EXPECT_EQ(bundle.at("Assets/GameData/_audio/music/audiolist.txt"), "tune\n");
    WriteFile(folder / "tune.ogg", bundle.at("Assets/GameData/_audio/music/tune.ogg"));
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen((folder / "tune.ogg").c_str(), &file), 0);
    // At tempo 120 a beat lasts half a second. The rest of 3 beats, the note of 2/3 and the chord
    // of 1/3 add up to 4 beats, so 2 seconds, to the exact sample. The -1 asks for the whole file.
    EXPECT_EQ(ov_pcm_total(&file, -1), 2 * SampleRate);
    float** channels = nullptr;
    const long frames = ov_read_float(&file, &channels, 512, nullptr);
    ASSERT_GT(frames, 0);
    // The score opens with a rest of three beats, so sound in the first frames can only be the
    // last notes ringing on past the end and laid over the beginning. The samples belong to the
    // decoder and have to be read before ov_clear.
    EXPECT_GT(*std::max_element(channels[0], channels[0] + frames), 0.02f);
    ov_clear(&file);
}

TEST_F(ContentBuilderTest, RebuildsOnlyWhatChanged)
{
    // The random pitch is part of the check: if it differed between two builds, the sound would
    // count as changed and add an entry to the cache.
    Write(
        {{"art/sprites/items/all.lua", "return { a = { file = 'art/a.svg' } }"},
         {"audio/common/all.lua", "return { a = { { wave = 'sine', from = 400 + math.random(99), length = 0.1 } } }"}});
    Write({{"art/a.svg", Rectangle(4, 4, "red")}}, "base");
    // Counts the files in the cache; the empty braces are the end iterator.
    const auto cached = [&] { return std::distance(fs::directory_iterator(folder / "cache"), {}); };
    Build(folder / "base");
    const auto written = fs::last_write_time(folder / "out/application.zip");
    Build(folder / "base");
    // One entry for the picture and one for the sound, with nothing added by the second build. The
    // package's unchanged time shows that it was not written again either.
    EXPECT_EQ(cached(), 2);
    EXPECT_EQ(fs::last_write_time(folder / "out/application.zip"), written);

    Write({{"art/a.svg", Rectangle(4, 4, "blue")}}, "base");
    Build(folder / "base");
    // The blue picture adds an entry beside the red one, which stays, and the sound is taken from
    // the cache. The change is noticed although the picture lies in the base folder and the Lua
    // file that names it is the same.
    EXPECT_EQ(cached(), 3);
    EXPECT_EQ(DecodePng(Unzip(Packed("items_png@2x.zip")).at("a.png")).At(0, 0), Pixel(0, 0, 1, 1));
}

TEST_F(ContentBuilderTest, AVideoComesWithItsSoundAndItsSubtitlesInEachLanguage)
{
    const std::string backdrop = Rectangle(8, 8, "blue");
    // Dumping the SVG as JSON puts it in double quotes with the needed escapes, which for this
    // text is also a valid Lua string.
    Write({{"video/clips/_paint.lua", "return " + Json(backdrop).dump()},
           {"video/clips/a.lua", R"(
               local backdrop = require("video.clips._paint")
               return {
                   width = 16, height = 16, fps = 10, length = 0.3,
                   frame = function(time) return { backdrop, { svg = backdrop, opacity = time } } end,
                   sound = { { wave = "sine", from = 440, to = 440, length = 0.3 } },
               })"},
           {"video/clips/silent.lua", "return { width = 16, height = 16, fps = 10, length = 0.1, frame = function() "
                                      "return " +
                                          Json(backdrop).dump() + " end }"},
           {"video/clips/a.en-US.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n"},
           {"video/clips/a.ru-RU.srt", "1\n00:00:00,000 --> 00:00:01,000\nПривет\n"}});
    Build();
    const auto cached = std::distance(fs::directory_iterator(folder / "cache"), {});
    Build();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "cache"), {}), cached) << "a warm build renders nothing";

    const Entries bundle = Unzip(Packed("video_clips.bundle"));
    // Two videos, the list, one sound and two subtitle files. The helper _paint.lua, with its
    // underscore, is missing from the list and makes no video.
    EXPECT_EQ(bundle.size(), 6u);
    EXPECT_EQ(bundle.at("Assets/GameData/video/clips/list.txt"), "a\nsilent\n");
    EXPECT_THAT(bundle.at("Assets/GameData/video/clips/a.srt.txt"), HasSubstr("Hello"));
    EXPECT_THAT(bundle.at("Assets/Languages/ru-RU/video/clips/a.srt.txt"), HasSubstr("Привет"));
    for (const std::string name : {"a", "silent"})
    {
        const Bytes& video = bundle.at("Assets/GameData/video/clips/" + name + ".ogv.bytes");
        EXPECT_TRUE(video.starts_with("OggS"));
        // A Theora stream begins with the byte 80 and the word theora. The t is not a hexadecimal
        // digit, so the escape ends before it.
        EXPECT_THAT(video, HasSubstr("\x80theora"));
    }
    EXPECT_TRUE(bundle.at("Assets/GameData/video/clips/a.ogg").starts_with("OggS"));
    EXPECT_FALSE(bundle.contains("Assets/GameData/video/clips/silent.ogg"));
    EXPECT_THAT(Packed("__info.json"), HasSubstr("Assets/GameData/video/clips/"));
}

TEST_F(ContentBuilderTest, PublishingWritesTheServerTreeAndChangesOnlyWhatTheOverlayTouches)
{
    Write({{"scripts/application.lua", "return 1"},
           {"strings/en-US/common.txt", "PLAY = Play\n"},
           {"art/sprites/items/seed_1.svg", Rectangle(4, 4, "red")}});
    // The overlay changes one text and adds a strings file. Both go into strings.bundle, so the
    // number of packages stays the same.
    Write({{"strings/en-US/common.txt", "PLAY = Play now\n"}, {"strings/en-US/extra.txt", "NEW = New\n"}}, "overlay");
    // Publish prints the names of the files that differ from the shipped package, and the test
    // needs that text below.
    testing::internal::CaptureStdout();
    builder.Publish(folder / "sources", folder / "out", folder / "tree", "1.2.3.1", folder / "overlay");
    const std::string listed = testing::internal::GetCapturedStdout();

    const fs::path root = folder / "tree/com.orvel.merge/prod/google";
    EXPECT_EQ(ReadFile(root / "1.2.3.version"), "1.2.3.1");
    EXPECT_EQ(ReadFile(root / "forced_version.txt"), "1.2.3");
    const Json shipped = Json::parse(Packed("__info.json"));
    const Json published = Json::parse(ReadFile(root / "1.2.3.1/__info.json"));
    ASSERT_EQ(published["FilesInfo"].size(), shipped["FilesInfo"].size());
    for (std::size_t index = 0; index < published["FilesInfo"].size(); ++index)
    {
        // Both catalogues list the packages in the same order, so equal indexes can be compared.
        const Json& record = published["FilesInfo"][index];
        const std::string name = record["n"];
        const std::string stored =
            fs::path(name).stem().string() + "_" + record["m"].get<std::string>() + fs::path(name).extension().string();
        // The server tree holds unchanged packages as well, under names that contain their hash;
        // the printed list leaves those out.
        const Bytes served = ReadFile(root / "res" / stored);
        EXPECT_EQ(Md5(served), record["m"].get<std::string>()) << name;
        const bool changed = name == "strings.bundle";
        EXPECT_EQ(record["m"] != shipped["FilesInfo"][index]["m"], changed) << name;
        EXPECT_EQ(listed.find(stored) != std::string::npos, changed) << listed;
        if (!changed)
        {
            EXPECT_EQ(served, Packed(name)) << name;
        }
    }
    const auto strings = std::ranges::find(published["FilesInfo"], std::string("strings.bundle"),
                                           [](const Json& record) { return record["n"].get<std::string>(); });
    ASSERT_NE(strings, published["FilesInfo"].end());
    EXPECT_EQ(Unzip(ReadFile(root / "res" / ("strings_" + (*strings)["m"].get<std::string>() + ".bundle")))
                  .at("Assets/GameData/common.txt"),
              "PLAY = Play now\n");
    // The package made for the application keeps the old text, so publishing wrote the overlay
    // into the server tree alone.
    EXPECT_EQ(Unzip(Packed("strings.bundle")).at("Assets/GameData/common.txt"), "PLAY = Play\n");
}

TEST_F(ContentBuilderTest, APackBorrowsTheEngineSchemaAndWhatItLists)
{
    Write({{"schema/db_schema_engine/001_values.sql", "engine"},
           {"schema/db_schema_game/001_cards.sql", "game"},
           {"builtin/configs/release.json", "1"},
           {"scripts/wanted/a.lua", ""},
           {"scripts/other.lua", ""}},
          "base");
    Write({{"pack.lua", "return { include = { 'scripts/wanted' } }"}, {"builtin/configs/release.json", "2"}});
    Build(folder / "base");

    const Entries builtIn = Unzip(ReadFile(folder / "out/builtin.bundle"));
    // The engine's schema comes from the base without being asked for, and the game's does not.
    // SQL files are stored with the ending txt.
    EXPECT_EQ(builtIn.at("db_schema_engine/001_values.txt"), "engine");
    EXPECT_FALSE(builtIn.contains("db_schema_game/001_cards.txt"));
    // Where both trees have the file, the pack's own 2 wins over the base's 1.
    EXPECT_EQ(builtIn.at("configs/release.json"), "2");
    // The include list names scripts/wanted, so other.lua stays behind.
    EXPECT_EQ(Unzip(Packed("_scripts.zip")), (Entries{{"wanted/a.lua", ""}}));
}

TEST_F(ContentBuilderTest, AMistakeStopsTheBuildWithFileLineAndReason)
{
    // Each case is a set of sources and a part of the message they must cause. Some depend on
    // small things. In the include case, "/b" starts at the language's folder and "../b" at the
    // file's own, so both are found, and only the third line fails, as x has no b. The border of 3
    // and 3 exceeds a width of 4. The groups g and G clash, since case does not tell them apart.
    const std::pair<Entries, std::string> cases[] = {
        {{{"scripts/a.lua", "local a = 1\nlocal = 2"}}, "a.lua:2: <name> expected"},
        {{{"windows/W.lua", "\n\nreturn require('nothing')"}}, "W.lua:3: module 'nothing' not found"},
        {{{"windows/W.lua", "return { children = { {}, nil, {} } }"}}, "result.children[2] is nil"},
        {{{"windows/W.lua", "return { onClick = print }"}}, "result.onClick is a function"},
        {{{"windows/W.lua", "local t = {} t.t = t return t"}}, "a table contains itself"},
        {{{"windows/a/W.lua", "return {}"}, {"windows/b/W.lua", "return {}"}}, "W.template is already made from"},
        {{{"builtin/a.json", "{\n,}"}}, "parse error at line 2"},
        {{{"strings/en-US/a.txt", "A = 1\nB"}}, "a.txt:2: expected KEY = text"},
        {{{"strings/en-US/a.x.txt", "A = 1"}, {"strings/en-US/a.y.txt", "\na = 2"}}, "a.y.txt:2: the key a is already"},
        {{{"strings/en-US/a.txt", "#include \"b\" "}}, "a.txt:1: expected #include"},
        {{{"strings/en-US/b.txt", ""}, {"strings/en-US/x/a.txt", "#include \"/b\"\n#include \"../b\"\n#include \"b\""}},
         "a.txt:3: there is no strings file b"},
        {{{"strings/ru-RU/a.txt", "A = 1"}}, "a.txt:1: this key has no text in en-US"},
        {{{"art/ui/g/a.lua", "return {\nx = 'no-such' }"}}, "a.lua:2: x: there is no icon 'no-such'"},
        {{{"art/ui/g/a.lua", "return { x = { icon = 'star', sise = 1 } }"}}, "x: unknown field 'sise'"},
        {{{"art/ui/g/a.svg", "<svg>\n<g></svg>"}}, "a: XML parse error"},
        {{{"art/ui/g/a.svg", Rectangle(4, 4, "red", "><image href='data:image/png;base64,iVBORw0KGgo=' width='4'/")}},
         "a: the picture of an <image> cannot be read"},
        {{{"art/ui/g/a.svg", Rectangle(4, 4, "red", "><image href='rose.png' width='4'/")}},
         "a: an <image> shows an icon: or plain-icon: name, or PNG data, not 'rose.png'"},
        {{{"art/ui/g/a.svg", Rectangle(4, 4, "red", "data-border='3 0 3 0'")}}, "the border is wider"},
        {{{"art/ui/g/a.svg", ""}, {"art/sprites/G/a.svg", ""}}, "the name of this group is taken"},
        {{{"art/ui/g.ru-RU/a.svg", Rectangle(4, 4, "red")}}, "there is no group art/ui/g to translate"},
        {{{"art/ui/a.svg", ""}}, "a.svg:1: this file belongs in a folder below art/ui"},
        {{{"audio/g/a.lua", "return { x = { { instrument = 'harp', notes = 'H4' } } }"}}, "x: 'H4' is not a note"},
        {{{"audio/g/a.lua", "return { x = { { instrument = 'kazoo', notes = 'C4' } } }"}}, "no instrument 'kazoo'"},
        {{{"video/g/a.lua", "return { width = 8, height = 8, fps = 5, length = 1 }"}}, "'frame' must be a function"},
        {{{"video/g/a.lua", "return { width = 5000, height = 8, fps = 5, length = 1, frame = print }"}},
         "'width' must be a whole number from 2 to 4096"},
        {{{"video/g/a.lua", "return { width = 8, height = 8, fps = 5, length = 1, frame = function() return 1 end }"}},
         "frame(0) must give an SVG document"},
        {{{"video/g/a.lua", "return { width = 8, height = 8, fps = 5, length = 1, frame = print }"},
          {"video/g/b.en-US.srt", ""}},
         "there is no video b beside these subtitles"},
        {{{"video/g/a.de-DE.srt", ""}}, "only NAME.lua and NAME.LANGUAGE.srt"},
    };
    for (const auto& [files, message] : cases)
    {
        // Clears the last case's files, whose mistake could otherwise stop the build first.
        fs::remove_all(folder / "sources");
        Write(files);
        EXPECT_THAT([&] { Build(); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // Checked after the whole series: a build that fails leaves no output folder at all, not even
    // a partial one.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

} // namespace

namespace
{
TEST_F(ContentBuilderTest, ATracedPolygonFollowsTheOpaquePartOfItsSprite)
{
    const std::string triangle = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                 "<path d='M0 40L40 40L20 0z' fill='#5b3a21'/></svg>";
    const std::string scene = R"(return { name = "room", children = { {
        name = "tri", components = { { class = "OrvelSprite", spriteName = "tri", groupName = "room" },
                                     { class = "Polygon", trace = true } } } } })";
    Write({{"art/scenes/room/tri.svg", triangle}, {"scenes/room.lua", scene}});
    Build();

    const Entries bundle = Unzip(Packed("scene_room.bundle"));
    const Json built = Json::parse(bundle.at("Assets/GameData/_scenes/room/room.scene"));
    const Json& polygon = built.at("children").at(0).at("components").at(1);
    // The flag is an instruction to the builder; the built scene holds the finished path in its
    // place.
    EXPECT_FALSE(polygon.contains("trace"));
    const Json& path = polygon.at("polyPaths").at(0);
    double area = 0;
    // The shoelace formula: the cross products of neighbouring corners add up to twice the area,
    // with the sign giving the direction. The remainder joins the last corner to the first.
    for (size_t index = 0; index < path.size(); ++index)
    {
        const Json& a = path[index];
        const Json& b = path[(index + 1) % path.size()];
        area += a[0].get<double>() * b[1].get<double>() - b[0].get<double>() * a[1].get<double>();
        // The corners are in the sprite's own units, 0 to 40, and not in the 80 pixels of its
        // double density picture.
        EXPECT_TRUE(a[0] >= 0 && a[0] <= 40 && a[1] >= 0 && a[1] <= 40) << a;
    }
    // A base of 40 and a height of 40 make 800. The tolerance of 5 percent leaves room for a path
    // traced from pixels, while a clockwise path would give about -800.
    EXPECT_NEAR(area / 2, 800, 40) << "counter-clockwise, and as large as the triangle";

    // Replaces the scene by one whose polygon has no sprite beside it, so there is nothing to
    // trace.
    Write({{"scenes/room.lua", R"(return { name = "room", children = { {
        name = "bare", components = { { class = "Polygon", trace = true } } } } })"}});
    EXPECT_THAT([&] { Build(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("shows no sprite")));
}
} // namespace

TEST(DiceThrows, EachKeptThrowLandsOnItsFaceFromEverySpawnPointAndABadSpecStopsTheBuild)
{
    using namespace Platform::DicePhysics;
    nlohmann::json spec = {{"seed", 5},
                           {"count", 6},
                           {"spawnPoints", {{-1.75, 2, 3}, {1.75, 2, 3}}},
                           {"laneHalfWidth", 1.75},
                           {"rotation", {{0, 0, 0}, {360, 360, 360}}},
                           {"force", {{-1, 6, -18}, {1, 10, -10}}},
                           {"torque", {{-3, -3, -3}, {3, 3, 3}}}};
    const nlohmann::json throws = Content::RecordDiceThrows(spec);
    ASSERT_EQ(throws.size(), 6u);
    // The seed decides the throws, so the same spec records the same ones again.
    EXPECT_EQ(throws, Content::RecordDiceThrows(spec));
    const auto vector = [](const nlohmann::json& value) {
        return Vec3{value["x"].get<float>(), value["y"].get<float>(), value["z"].get<float>()};
    };
    for (const auto& recorded : throws)
    {
        const Throw start{vector(recorded["rotation"]), vector(recorded["force"]), vector(recorded["torque"])};
        // One recorded throw has to give the same face from both spawn points, since it does not
        // say where the die starts.
        for (const Vec3 spawn : {Vec3{-1.75f, 2, 3}, Vec3{1.75f, 2, 3}})
        {
            Body body = StartThrow(spawn, start);
            // The body is stepped until it rests; the limit of 2.5 on its own time is checked
            // afterwards.
            while (!body.Sleeping())
            {
                body.Step(World{});
            }
            EXPECT_LE(body.Time(), 2.5f);
            // TopFace counts from 0 and the recorded value from 1. A die without a top face gives
            // -1 + 1 = 0, which matches no face.
            EXPECT_EQ(TopFace(body).value_or(-1) + 1, recorded["value"].get<int>());
        }
    }

    // Thrown sideways, every die leaves its lane.
    spec["force"] = {{20, 6, -10}, {20, 6, -10}};
    // Both ends of the force range are equal, so a new try cannot draw a better force, and the
    // recording has to give up with an error instead of searching on.
    EXPECT_THROW(Content::RecordDiceThrows(spec), std::runtime_error);
    spec.erase("torque");
    EXPECT_THROW(Content::RecordDiceThrows(spec), std::runtime_error);
}
