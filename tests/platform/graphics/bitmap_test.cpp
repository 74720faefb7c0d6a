/*
 * Checks that pictures survive decoding, encoding and reduction, and that damaged or oversized
 * ones are refused. Small pictures are encoded in memory, so no image files are needed. Files
 * store the top row first while a Bitmap starts at the bottom, so the red and blue halves show
 * whether the rows were turned over.
 */
#include "platform/graphics/bitmap.h"

#include "platform/os/random.h"
#include "tests/support/jpeg.h"
#include "tests/support/pixels.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include <webp/encode.h>

namespace Platform
{
namespace
{

using namespace Testing;
using Bytes = std::vector<std::uint8_t>;

// The colours meet at row 16, on the edge of a JPEG block, so lossy compression does not blend
// them.
constexpr int Side = 32;

/// Red above blue, with the top row first as files have it.
std::vector<Color32> TopDownPixels()
{
    std::vector<Color32> pixels(Side * Side, Blue);
    std::fill_n(pixels.begin(), pixels.size() / 2, Red);
    return pixels;
}

Bytes MakeWebp()
{
    std::uint8_t* data = nullptr;
    // The temporary vector lives until the end of this statement, so its pixels are valid
    // throughout the call. The encoder allocates the output, which is copied before WebPFree
    // releases it.
    const std::size_t size = WebPEncodeLosslessRGBA(&TopDownPixels().front().r, Side, Side, Side * 4, &data);
    Bytes bytes(data, data + size);
    WebPFree(data);
    return bytes;
}

Bytes MakeJpeg()
{
    const std::vector<Color32> pixels = TopDownPixels();
    const std::string bytes = EncodeJpeg(Side, Side, false, 75, [&](int y) { return &pixels[y * Side].r; });
    return Bytes(bytes.begin(), bytes.end());
}

Bytes MakePng()
{
    // The pixels come from the decoded WebP picture, already in Bitmap's row order, so a fault in
    // DecodeWebp would show up in the PNG case too.
    return EncodePng(DecodeWebp(MakeWebp()).value());
}

TEST(Bitmap, EveryFormatDecodesWithTheBottomRowFirstAndRefusesDamage)
{
    for (const auto& [bytes, decode] :
         {std::pair{MakePng(), &DecodeImage}, {MakeJpeg(), &DecodeImage}, {MakeWebp(), &DecodeWebp}})
    {
        const std::optional<Bitmap> bitmap = decode(bytes);
        ASSERT_TRUE(bitmap);
        EXPECT_THAT(bitmap->At(0, 0), IsColor(Blue));
        EXPECT_THAT(bitmap->At(Side - 1, Side - 1), IsColor(Red));

        // Damage is tried as a lost tail, as little more than a signature, and as no data at all.
        EXPECT_FALSE(decode(std::span(bytes).first(bytes.size() - 20)));
        EXPECT_FALSE(decode(std::span(bytes).first(12)));
        EXPECT_FALSE(decode({}));
    }
}

TEST(Bitmap, PngKeepsStraightAlphaExactly)
{
    // The low alpha would expose a detour through multiplied colours: 200 * 7 / 255 rounds to 5,
    // which comes back as 182.
    const Bitmap translucent(3, 2, {200, 100, 50, 7});
    EXPECT_EQ(DecodePng(EncodePng(translucent)).value().pixels, translucent.pixels);
}

TEST(Bitmap, AReducedPictureKeepsItsColoursWithinTheirAlphaAndWhatLiesApartApart)
{
    // A flat colour stays exactly what it was, at any reduction.
    const Color32 flat{100, 50, 25, 128};
    for (const auto& [width, height, toWidth, toHeight] :
         {std::tuple{64, 32, 43, 21}, {30, 30, 20, 20}, {7, 5, 3, 2}, {9, 9, 9, 4}})
    {
        const std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, flat);
        const std::vector<Color32> reduced = ReducedPixels(pixels, width, height, toWidth, toHeight);
        ASSERT_EQ(reduced.size(), static_cast<std::size_t>(toWidth) * toHeight);
        EXPECT_TRUE(std::ranges::all_of(reduced, [&](Color32 pixel) { return pixel == flat; }))
            << width << " to " << toWidth;
    }

    // Two halves of a row by thirds: each reduced pixel is made of its own half alone, and a pixel that straddles the
    // line would be the mean in the share that it covers.
    std::vector<Color32> halves(12, Color32(200, 0, 0, 200));
    std::fill(halves.begin() + 6, halves.end(), Color32(0, 0, 90, 90));
    // Each reduced pixel covers 1.5 source pixels, so pixel 3 ends at 6, exactly where the halves
    // meet.
    const std::vector<Color32> thirds = ReducedPixels(halves, 12, 1, 8, 1);
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(thirds[x], x < 4 ? Color32(200, 0, 0, 200) : Color32(0, 0, 90, 90)) << x;
    }
    const std::vector<Color32> straddled = ReducedPixels(halves, 12, 1, 5, 1);
    // Each pixel now covers 2.4 source pixels. Pixel 2 spans 4.8 to 7.2, with 1.2 on each side of
    // the line, so it is the even mean of both colours.
    EXPECT_THAT(straddled[2], IsColor({100, 0, 45, 145}));

    // Colours multiplied by alpha stay within it.
    RandomGenerator dice(7);
    std::vector<Color32> noise(40 * 30);
    for (Color32& pixel : noise)
    {
        pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256)).Premultiplied();
    }
    for (const Color32 pixel : ReducedPixels(noise, 40, 30, 27, 20))
    {
        EXPECT_LE(std::max({pixel.r, pixel.g, pixel.b}), pixel.a);
    }

    // The function only reduces: 41 from 40 would enlarge, and a side of 0 leaves no picture.
    EXPECT_THROW(ReducedPixels(noise, 40, 30, 41, 20), std::invalid_argument);
    EXPECT_THROW(ReducedPixels(noise, 40, 30, 0, 20), std::invalid_argument);
}

TEST(Bitmap, RefusesPicturesBeyondTheLargestTexture)
{
    // One pixel too wide is enough to be refused, and the height of 1 keeps the test cheap.
    EXPECT_FALSE(DecodePng(EncodePng(Bitmap(MaxImageSide + 1, 1))));
}

TEST(Bitmap, ARowReaderGivesInBandsWhatThePictureDecodesTo)
{
    Bitmap picture(7, 10);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    {
        // With 70 pixels the largest product is 69 * 3 = 207, so nothing wraps. No two pixels are
        // alike, and a misplaced row would be noticed.
        picture.pixels[i] = {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(i), 90,
                             static_cast<std::uint8_t>(255 - i)};
    }
    const Bytes png = EncodePng(picture);
    for (const int band : {1, 3, 10, 64})
    {
        PngRowReader reader(png);
        ASSERT_EQ(reader.Start(), RowDecoding::Decoded);
        int steps = 0;
        while (!reader.IsDone())
        {
            ASSERT_TRUE(reader.ReadRows(band));
            ++steps;
        }
        // Rounds up: ten rows in bands of 3 take four steps, the last with one row. A band of 64
        // takes what there is in one step.
        EXPECT_EQ(steps, (10 + band - 1) / band);
        EXPECT_EQ(reader.Picture().width, 7);
        EXPECT_TRUE(reader.Picture().pixels == picture.pixels) << band;
    }

    // A damaged stream fails at the band that reaches the damage, and other data never starts.
    Bytes damaged = EncodePng(Bitmap(64, 64, Red));
    // A PNG's closing chunk takes 12 bytes, so losing 30 cuts deeper than that, while the header
    // that Start needs stays whole.
    damaged.resize(damaged.size() - 30);
    PngRowReader cut(damaged);
    ASSERT_EQ(cut.Start(), RowDecoding::Decoded);
    bool read = true;
    // Eight bands would cover all 64 rows. The higher limit only makes sure that the loop ends.
    for (int band = 0; band < 64 && read && !cut.IsDone(); ++band)
    {
        read = cut.ReadRows(8);
    }
    EXPECT_FALSE(read && cut.IsDone());
    EXPECT_EQ(PngRowReader(MakeJpeg()).Start(), RowDecoding::Failed);
    EXPECT_EQ(PngRowReader(Bytes{}).Start(), RowDecoding::Failed);
}

} // namespace
} // namespace Platform
