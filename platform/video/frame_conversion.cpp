#include "platform/video/frame_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace VideoFrames
{
namespace
{

/// Studio-range BT.601 in 16.16 fixed point, the rounding carried in the luma's term.
constexpr int LumaScale = 76309;
constexpr int LumaOffset = 32768 - 16 * LumaScale;
constexpr int RedFromCr = 104597;
constexpr int GreenFromCb = -25675;
constexpr int GreenFromCr = -53279;
constexpr int BlueFromCb = 132201;

constexpr int ClampByte(int value)
{
    return std::min(std::max(value, 0), 255);
}

/// Grey from the studio range that the encoder writes, to the full range: ((luma - 16) * 255 + 109) / 219 in whole
/// numbers, clamped. Both sides are divided by 3 first, which leaves the quotient as it is, and the division by the
/// remaining 73 is a multiplication, so that a row of them is computed side by side.
constexpr int MatteAlpha(int luma)
{
    return ClampByte((std::max((luma - 16) * 85 + 36, 0) * 57457) >> 22);
}

constexpr bool MatteAlphaIsExact()
{
    for (int luma = 0; luma < 256; ++luma)
    {
        if (MatteAlpha(luma) != std::clamp(((luma - 16) * 255 + 109) / 219, 0, 255))
        {
            return false;
        }
    }
    return true;
}
static_assert(MatteAlphaIsExact());

} // namespace

/// The colour terms of the chroma samples under a row, or for the shader the samples themselves, one for each of the
/// row's pixels.
class ChromaRow
{
public:
    void Resize(int width)
    {
        // A sample serves two pixels at most, and a row that starts with the second of a pair reads one further.
        const auto pixels = static_cast<std::size_t>(width) + 2;
        for (std::vector<std::int32_t>* terms : {&red, &green, &blue, &sampleRed, &sampleGreen, &sampleBlue})
        {
            terms->assign(pixels, 0);
        }
    }

    /// From the row's samples, starting with the one under its first pixel; with `halved` each serves two pixels,
    /// and `odd` says that the first pixel is the second of its pair.
    template <bool UseShader>
    [[gnu::always_inline]] void Expand(const unsigned char* cb, const unsigned char* cr, int width, bool halved,
                                       bool odd)
    {
        if (!halved)
        {
            Terms<UseShader>(cb, cr, width, red.data(), green.data(), blue.data());
            first = 0;
            return;
        }
        // Each sample's terms are computed once and then written for both of its pixels.
        const int samples = (width + (odd ? 1 : 0) + 1) / 2;
        Terms<UseShader>(cb, cr, samples, sampleRed.data(), sampleGreen.data(), sampleBlue.data());
        Double(sampleRed.data(), red.data(), samples);
        if constexpr (!UseShader)
        {
            Double(sampleGreen.data(), green.data(), samples);
            Double(sampleBlue.data(), blue.data(), samples);
        }
        first = odd ? 1 : 0;
    }

    const std::int32_t* Red() const { return red.data() + first; }
    const std::int32_t* Green() const { return green.data() + first; }
    const std::int32_t* Blue() const { return blue.data() + first; }

private:
    /// For the shader, red holds Cb and Cr in the bytes where the pixel takes them.
    template <bool UseShader>
    [[gnu::always_inline]] static void Terms(const unsigned char* __restrict cb, const unsigned char* __restrict cr,
                                             int count, std::int32_t* __restrict r, std::int32_t* __restrict g,
                                             std::int32_t* __restrict b)
    {
        for (int index = 0; index < count; ++index)
        {
            const int blueSample = cb[index];
            const int redSample = cr[index];
            if constexpr (UseShader)
            {
                r[index] = blueSample << 8 | redSample << 16;
            }
            else
            {
                r[index] = RedFromCr * (redSample - 128);
                g[index] = GreenFromCb * (blueSample - 128) + GreenFromCr * (redSample - 128);
                b[index] = BlueFromCb * (blueSample - 128);
            }
        }
    }

    [[gnu::always_inline]] static void Double(const std::int32_t* __restrict from, std::int32_t* __restrict to,
                                              int count)
    {
        for (int index = 0; index < count; ++index)
        {
            to[2 * index] = from[index];
            to[2 * index + 1] = from[index];
        }
    }

    std::vector<std::int32_t> red;
    std::vector<std::int32_t> green;
    std::vector<std::int32_t> blue;
    std::vector<std::int32_t> sampleRed;
    std::vector<std::int32_t> sampleGreen;
    std::vector<std::int32_t> sampleBlue;
    int first = 0;
};

namespace
{

/// (value × alpha + 127) / 255 in whole numbers, as a texture multiplies a colour by its alpha, without a division, so
/// that a row of them is computed side by side.
constexpr std::uint32_t ScaleByAlpha(std::uint32_t value, std::uint32_t alpha)
{
    const std::uint32_t scaled = value * alpha + 127;
    return (scaled + (scaled >> 8) + 1) >> 8;
}

constexpr bool ScaleByAlphaIsExact()
{
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
    {
        for (std::uint32_t value = 0; value < 256; ++value)
        {
            if (ScaleByAlpha(value, alpha) != (value * alpha + 127) / 255)
            {
                return false;
            }
        }
    }
    return true;
}
static_assert(ScaleByAlphaIsExact());

/// One row of pixels from its luma, its expanded chroma and, with a matte, the matte's grey. No lookups and no
/// branches, so that the compiler computes several pixels at once.
template <bool UseShader, bool HasMatte, bool Premultiply>
[[gnu::always_inline]] inline void ConvertRow(const unsigned char* __restrict luma,
                                              const unsigned char* __restrict matte, const ChromaRow& chroma, int width,
                                              std::uint8_t* __restrict out)
{
    const std::int32_t* __restrict const r = chroma.Red();
    const std::int32_t* __restrict const g = chroma.Green();
    const std::int32_t* __restrict const b = chroma.Blue();
    for (int pixel = 0; pixel < width; ++pixel)
    {
        const int l = luma[pixel];
        std::uint32_t colour = 0;
        if constexpr (UseShader)
        {
            colour = static_cast<std::uint32_t>(l | r[pixel]);
        }
        else
        {
            const int c = l * LumaScale + LumaOffset;
            colour = static_cast<std::uint32_t>(ClampByte((c + r[pixel]) >> 16)) |
                     static_cast<std::uint32_t>(ClampByte((c + g[pixel]) >> 16)) << 8 |
                     static_cast<std::uint32_t>(ClampByte((c + b[pixel]) >> 16)) << 16;
        }
        const int alpha = HasMatte ? MatteAlpha(matte[pixel]) : 255;
        if constexpr (HasMatte && Premultiply)
        {
            const auto a = static_cast<std::uint32_t>(alpha);
            colour = ScaleByAlpha(colour & 0xff, a) | ScaleByAlpha(colour >> 8 & 0xff, a) << 8 |
                     ScaleByAlpha(colour >> 16 & 0xff, a) << 16;
        }
        colour |= static_cast<std::uint32_t>(alpha) << 24;
        std::memcpy(out + static_cast<std::size_t>(pixel) * 4, &colour, sizeof colour);
    }
}

/// The choices are made once a frame, and the chroma once for the rows that share it, so that the pixels' loop stays
/// plain.
template <bool UseShader, bool HasMatte, bool Premultiply = false>
[[gnu::always_inline]] inline void ConvertRows(const Plane* planes, const Picture& picture, ChromaRow& chroma,
                                               std::uint8_t* buffer)
{
    static_assert(std::endian::native == std::endian::little, "a pixel is written as one word, red first");
    const std::ptrdiff_t chromaLeft = picture.halvedX ? picture.left >> 1 : picture.left;
    std::ptrdiff_t expanded = -1;
    const int endRow = picture.firstRow + picture.rows;
    for (int row = picture.firstRow; row < endRow; ++row)
    {
        const std::ptrdiff_t y = picture.top + row;
        if (const std::ptrdiff_t chromaY = y >> picture.yShift; chromaY != expanded)
        {
            chroma.Expand<UseShader>(planes[1].data + chromaY * planes[1].stride + chromaLeft,
                                     planes[2].data + chromaY * planes[2].stride + chromaLeft, picture.width,
                                     picture.halvedX, picture.halvedX && (picture.left & 1) != 0);
            expanded = chromaY;
        }
        const unsigned char* luma = planes[0].data + y * planes[0].stride + picture.left;
        const unsigned char* matte =
            planes[0].data + (y + picture.matteY) * planes[0].stride + picture.left + picture.matteX;
        ConvertRow<UseShader, HasMatte, Premultiply>(luma, matte, chroma, picture.width,
                                                     buffer + static_cast<std::size_t>(endRow - 1 - row) *
                                                                  picture.width * 4);
    }
}

// Compiled once more for processors with AVX2, chosen when the program starts: the loops above, inlined here, then take
// twice the pixels a step, with the clamps and the products in single instructions. The choice runs while the program
// is loaded, before the thread sanitizer's runtime is up, so builds with it keep the one form.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVEL_THREAD_SANITIZER 1
#endif
#endif
#if defined(__x86_64__) && defined(__linux__) && !defined(ORVEL_THREAD_SANITIZER)
#define ORVEL_CONVERSION_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORVEL_CONVERSION_CLONES
#endif

ORVEL_CONVERSION_CLONES void ConvertColour(const Plane* planes, const Picture& picture, ChromaRow& chroma,
                                           std::uint8_t* buffer)
{
    ConvertRows<false, false>(planes, picture, chroma, buffer);
}

ORVEL_CONVERSION_CLONES void ConvertWithMatte(const Plane* planes, const Picture& picture, ChromaRow& chroma,
                                              std::uint8_t* buffer)
{
    ConvertRows<false, true>(planes, picture, chroma, buffer);
}

ORVEL_CONVERSION_CLONES void ConvertWithMattePremultiplied(const Plane* planes, const Picture& picture,
                                                           ChromaRow& chroma, std::uint8_t* buffer)
{
    ConvertRows<false, true, true>(planes, picture, chroma, buffer);
}

ORVEL_CONVERSION_CLONES void ConvertForShader(const Plane* planes, const Picture& picture, ChromaRow& chroma,
                                              std::uint8_t* buffer)
{
    ConvertRows<true, false>(planes, picture, chroma, buffer);
}

ORVEL_CONVERSION_CLONES void ConvertForShaderWithMatte(const Plane* planes, const Picture& picture, ChromaRow& chroma,
                                                       std::uint8_t* buffer)
{
    ConvertRows<true, true>(planes, picture, chroma, buffer);
}

ORVEL_CONVERSION_CLONES void ConvertForShaderWithMattePremultiplied(const Plane* planes, const Picture& picture,
                                                                    ChromaRow& chroma, std::uint8_t* buffer)
{
    ConvertRows<true, true, true>(planes, picture, chroma, buffer);
}

} // namespace

FrameConverter::FrameConverter() : chroma(std::make_unique<ChromaRow>()) {}

FrameConverter::~FrameConverter() = default;

void FrameConverter::Resize(int width)
{
    chroma->Resize(width);
}

void FrameConverter::Convert(const Plane (&planes)[3], const Picture& picture, bool useShader, bool hasMatte,
                             bool premultiplied, std::uint8_t* buffer)
{
    if (!hasMatte)
    {
        useShader ? ConvertForShader(planes, picture, *chroma, buffer)
                  : ConvertColour(planes, picture, *chroma, buffer);
    }
    else if (premultiplied)
    {
        useShader ? ConvertForShaderWithMattePremultiplied(planes, picture, *chroma, buffer)
                  : ConvertWithMattePremultiplied(planes, picture, *chroma, buffer);
    }
    else
    {
        useShader ? ConvertForShaderWithMatte(planes, picture, *chroma, buffer)
                  : ConvertWithMatte(planes, picture, *chroma, buffer);
    }
}

} // namespace VideoFrames
