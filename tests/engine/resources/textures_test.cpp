/*
 * Checks the texture readers against pictures made by ImageMagick, hand-built PVR headers and
 * plain junk. The good files must give the right size, pixel format and opacity, while cut or
 * altered ones must give no texture and a known error. The last test goes through a started
 * resource system, to cover loading by path from a bundle and from disk. ImageMagick's convert
 * program has to be installed for the first two tests.
 */
#include "engine/resources/textures/jng_decoder.h"
#include "engine/resources/textures/texture_loader.h"
#include "platform/graphics/texture.h"
#include "platform/os/files.h"
#include "tests/engine/resources/test_package.h"

namespace OrvelEngine::TextureReaders
{
namespace
{

using namespace Testing;
using enum ResourceSystem::GraphResourcesFormats;

class TexturesTest : public PackageTest
{
protected:
    /// A 16 x 32 picture written by ImageMagick: red above, half-transparent blue below.
    std::vector<std::uint8_t> Convert(const std::string& fileName, const std::string& options = "") const
    {
        // The options stand after -append, so they act on the joined picture and not on its two
        // halves. The 80 at the end of the blue is an alpha of 128.
        EXPECT_TRUE(RunIn(contentFolder.Path(), "convert -size 16x16 'xc:#ff0000ff' 'xc:#0000ff80' -append -depth 8 " +
                                                    options + ' ' + fileName));
        return Files::ReadBytes(contentFolder / fileName).ValueOr({});
    }
};

TEST_F(TexturesTest, ReadsWhatImageMagickWrote)
{
    struct Case
    {
        std::string file;
        std::string options;
        TextureLoader::TextureFileFormat reader;
        TextureFormat expected;
    };
    // Switching alpha off is what turns the expected format into Rgb24. The plain JPEG goes
    // through the jng reader too.
    const std::vector<Case> cases = {
        {"a.png", "", png, TextureFormat::Rgba32},
        {"a.webp", "", webp, TextureFormat::Rgba32},
        {"b.webp", "-alpha off", webp, TextureFormat::Rgb24},
        {"a.jng", "", jng, TextureFormat::Argb32},
        {"b.jng", "-alpha off", jng, TextureFormat::Rgb24},
        {"a.jpg", "-alpha off", jng, TextureFormat::Rgb24},
    };
    AllowError("AbstractReader: ");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.file);
        const auto bytes = Convert(test.file, test.options);
        const auto texture = TextureLoader::LoadTexture(bytes, test.reader);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 16);
        EXPECT_EQ(texture->Height(), 32);
        EXPECT_EQ(texture->Format(), test.expected);
        EXPECT_EQ(texture->IsOpaque(), test.expected == TextureFormat::Rgb24);

        // The count runs on from one case to the next, so each case compares with its own starting
        // value.
        const int errorsBefore = LogCount("AbstractReader: Can't");
        // An empty file, one cut within its first bytes and one cut halfway: each must log one
        // error, hence the three more below.
        for (const std::size_t length : {std::size_t{0}, std::size_t{10}, bytes.size() / 2})
        {
            EXPECT_FALSE(TextureLoader::LoadTexture(std::span(bytes).first(length), test.reader)) << length;
        }
        EXPECT_EQ(LogCount("AbstractReader: Can't"), errorsBefore + 3);
    }
}

TEST_F(TexturesTest, JngJoinsItsColoursWithEitherKindOfAlpha)
{
    for (const auto& [options, alphaChunk] : {std::pair{"-compress Zip", "IDAT"}, {"-compress JPEG", "JDAA"}})
    {
        auto bytes = Convert("a.jng", options);
        // Proves that ImageMagick obeyed the option. Otherwise both rounds could test the same
        // kind of alpha unnoticed.
        ASSERT_NE(std::string(bytes.begin(), bytes.end()).find(alphaChunk), std::string::npos);
        const auto picture = JngDecoder::DecompressJng(bytes);
        ASSERT_TRUE(picture) << picture.Error();
        // Rows count from the bottom: y = 2 lies in the blue lower half and y = 29 in the red
        // upper one. The tolerances leave room for JPEG losses.
        const Color32 bottom = picture->bitmap.At(8, 2);
        const Color32 top = picture->bitmap.At(8, 29);
        EXPECT_NEAR(bottom.b, 255, 8);
        EXPECT_NEAR(bottom.a, 128, 4);
        EXPECT_NEAR(top.r, 255, 8);
        EXPECT_NEAR(top.a, 255, 4);

        // One changed bit in the middle of the file is enough for it to be refused.
        bytes[bytes.size() / 2] ^= 1;
        EXPECT_FALSE(JngDecoder::DecompressJng(bytes));
    }
}

TEST_F(TexturesTest, PvrPixelsMustFollowTheirMetadataInFull)
{
    constexpr std::uint64_t Etc1 = 6;
    constexpr std::uint64_t Dxt5 = 11;
    constexpr std::uint64_t Rgba = 0x0808080861626772;
    // ETC1 takes half a byte per pixel and DXT5 a whole one, so 8 x 8 pixels need 32 and 64 bytes.
    EXPECT_EQ(TextureLoader::LoadTexture(BytesOf(Pvr(Etc1, 8, 32)), etc)->Format(), TextureFormat::Etc1);
    EXPECT_EQ(TextureLoader::LoadTexture(BytesOf(Pvr(Dxt5, 8, 64)), dxt)->Format(), TextureFormat::Dxt5);
    // The 16 bytes of metadata are zeros and the one pixel after them is all 0xff. A reader that
    // didn't skip the metadata would take a transparent pixel from it.
    const std::string afterMetadata = Pvr(Rgba, 1, 16, 16) + "\xff\xff\xff\xff";
    EXPECT_TRUE(TextureLoader::LoadTexture(BytesOf(afterMetadata), pvr)->IsOpaque());

    // The first two are one byte short of their pixels, and one byte of metadata leaves 31 of the
    // 32 needed. The huge metadata size and the side of 1 << 30 would overflow careless 32-bit
    // sums: 52 + UINT32_MAX wraps to 51. Then come a zero side, a file that ends after its magic,
    // and a magic in reverse.
    const std::vector<std::string> wrongHeaders = {
        Pvr(Etc1, 8, 31),
        Pvr(Dxt5, 8, 63),
        Pvr(Etc1, 8, 32, 1),
        Pvr(Etc1, 8, 32, UINT32_MAX),
        Pvr(Etc1, 0, 32),
        Pvr(Etc1, 1 << 30, 8),
        "PVR\3",
        Pvr(Etc1, 8, 32).replace(0, 4, "\3RVP"),
    };
    ExpectError("AbstractReader: Wrong pvr header!");
    for (const std::string& file : wrongHeaders)
    {
        EXPECT_FALSE(TextureLoader::LoadTexture(BytesOf(file), etc));
    }
    EXPECT_EQ(LogCount("Wrong pvr header!"), std::ssize(wrongHeaders));
    ExpectError("AbstractReader: Unsupported texture format!");
    for (const std::uint64_t pvrtc : {2, 4})
    {
        EXPECT_FALSE(TextureLoader::LoadTexture(BytesOf(Pvr(pvrtc, 8, 32)), pvr));
    }
}

TEST_F(TexturesTest, LoadsByPathAndAlwaysAnswers)
{
    // Nothing is shipped as ui/b, and ui/d is junk in each format, so "b" stands for a missing
    // file and "d" for a damaged one below.
    ShipBundle("a.bundle", {{"ui/a.png.bytes", Png(2, 2)},
                            {"ui/c.png.bytes", Png(4, 4)},
                            {"ui/d.png.bytes", "junk"},
                            {"ui/d.jng.bytes", "junk"},
                            {"ui/d.pvr.bytes", "junk"}});
    WriteContent("d.webp.bytes", "junk");
    ASSERT_TRUE(Start());

    int steps = 0;
    // The callback runs for each of the three paths, found or not, but the missing ui/b leaves no
    // gap in the result: ui/c moves up to index 1.
    const auto load = TextureLoader::LoadTexturesAsync({"ui/a", "ui/b", "ui/c"}, png, [n = &steps] { ++*n; }, true);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(load.Result().size(), 2u);
    EXPECT_EQ(load.Result()[1]->Name(), "ui/c.png.bytes");

    ExpectError("Can't load png file: 'ui/b.png.bytes'!");
    ExpectError("Can't load image from data: 'ui/d.png.bytes'!");
    // Here the result keeps one empty place for each path that failed.
    EXPECT_EQ(TextureLoader::LoadTextures({"ui/b", "ui/d"}, png), TextureLoader::Textures(2));
    const std::string disk = (contentFolder / "").string();
    const std::tuple<ResourceSystem::GraphResourcesFormats, std::string, std::string, std::string> cases[] = {
        {jng, "ui/", "Can't load jng file: 'ui/b.jng.bytes'!", "Can't decompress jng file: 'ui/d.jng.bytes'!"},
        {pvr, "ui/", "Can't load pvr file: 'ui/b.pvr.bytes'!", "Wrong pvr header for texture: 'ui/d.pvr.bytes'!"},
        {webp, disk, "Can't load webp file: '" + disk + "b.webp.bytes'!",
         "Can't load webp from path: '" + disk + "d.webp.bytes'!"},
    };
    AllowError("JngDecoder plugin error: ");
    for (const auto& [format, folder, missing, damaged] : cases)
    {
        // The quiet call comes first, while the count of this message must still be zero. The flag
        // hushes a missing file only: the damaged one is loaded with it too and still reports its
        // error.
        EXPECT_FALSE(TextureLoader::LoadTexture(folder + "b", format, true));
        EXPECT_EQ(LogCount(missing), 0);
        EXPECT_FALSE(TextureLoader::LoadTexture(folder + "b", format));
        EXPECT_FALSE(TextureLoader::LoadTexture(folder + "d", format, true));
        ExpectError("AbstractReader: " + missing);
        ExpectError("AbstractReader: " + damaged);
    }
    ExpectError("Can't find texture reader for format: none");
    // With no reader for the format the load must be finished at once, or a caller waiting for it
    // would never go on.
    EXPECT_TRUE(TextureLoader::LoadTextureAsync("ui/a", none).IsDone());
}

} // namespace
} // namespace OrvelEngine::TextureReaders
