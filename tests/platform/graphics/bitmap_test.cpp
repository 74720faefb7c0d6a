#include "platform/graphics/bitmap.h"

#include "tests/support/pixels.h"

#include <cstdio>

#include <jpeglib.h>
#include <webp/encode.h>

namespace Platform
{
namespace
{

using namespace Testing;
using Bytes = std::vector<std::uint8_t>;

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
    const std::size_t size = WebPEncodeLosslessRGBA(&TopDownPixels().front().r, Side, Side, Side * 4, &data);
    Bytes bytes(data, data + size);
    WebPFree(data);
    return bytes;
}

Bytes MakeJpeg()
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = info.image_height = Side;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<Color32> pixels = TopDownPixels();
    for (int y = 0; y < Side; ++y)
    {
        JSAMPROW row = &pixels[y * Side].r;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(data, data + size);
    std::free(data);
    return bytes;
}

Bytes MakePng()
{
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

        EXPECT_FALSE(decode(std::span(bytes).first(bytes.size() - 20)));
        EXPECT_FALSE(decode(std::span(bytes).first(12)));
        EXPECT_FALSE(decode({}));
    }
}

TEST(Bitmap, PngKeepsStraightAlphaExactly)
{
    const Bitmap translucent(3, 2, {200, 100, 50, 7});
    EXPECT_EQ(DecodePng(EncodePng(translucent)).value().pixels, translucent.pixels);
}

TEST(Bitmap, RefusesPicturesBeyondTheLargestTexture)
{
    EXPECT_FALSE(DecodePng(EncodePng(Bitmap(MaxImageSide + 1, 1))));
}

TEST(Bitmap, ARowReaderGivesInBandsWhatThePictureDecodesTo)
{
    Bitmap picture(7, 10);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    {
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
        EXPECT_EQ(steps, (10 + band - 1) / band);
        EXPECT_EQ(reader.Picture().width, 7);
        EXPECT_TRUE(reader.Picture().pixels == picture.pixels) << band;
    }

    // A damaged stream fails at the band that reaches the damage, and other data never starts.
    Bytes damaged = EncodePng(Bitmap(64, 64, Red));
    damaged.resize(damaged.size() - 30);
    PngRowReader cut(damaged);
    ASSERT_EQ(cut.Start(), RowDecoding::Decoded);
    bool read = true;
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
