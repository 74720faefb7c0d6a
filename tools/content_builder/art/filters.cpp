/*
 * Applies blur, outline, shadow, colour and mirror effects to a picture in place, keeping its size
 * and its alpha-multiplied colours. AddOutline and AddShadow build their effect on a separate
 * layer, paint the untouched picture over it and move the layer into its place. Whatever reaches
 * past the picture's sides is cut off, so an outline or shadow shows only where the picture has
 * room around its shape.
 */
#include "tools/content_builder/art/filters.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace Content
{

namespace
{

constexpr Pixel OutlineColour{0.29f, 0.17f, 0.09f, 1};
// The factor scales alpha along with the colours, so this is already multiplied by its alpha of
// 0.38.
constexpr Pixel ShadowColour = Pixel{0.20f, 0.11f, 0.04f, 1} * 0.38f;
constexpr glm::vec3 Luminance{0.299f, 0.587f, 0.114f};
constexpr int BoxBlurPasses = 3;

/// Averages along rows and returns the result transposed, so that two calls blur both ways.
Bitmap BoxBlurAcross(const Bitmap& bitmap, int radius)
{
    // Width and height are swapped here, and the second call swaps them back.
    Bitmap result(bitmap.height, bitmap.width);
    const float share = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < bitmap.height; ++y)
    {
        Pixel sum(0);
        for (int x = -radius; x <= radius; ++x)
        {
            sum += bitmap.Nearest(x, y);
        }
        for (int x = 0; x < bitmap.width; ++x)
        {
            result.At(y, x) = sum * share;
            // Slides the window instead of summing it anew: with radius 1, going from x = 4 to 5
            // adds column 6 and drops column 3. Past the sides the edge pixel repeats, so the
            // window always holds 2 * radius + 1 samples.
            sum += bitmap.Nearest(x + radius + 1, y) - bitmap.Nearest(x - radius, y);
        }
    }
    return result;
}

/// The faint haze that some icons carry around them is not part of their shape.
float Solidity(const Pixel& pixel)
{
    constexpr float Haze = 0.2f;
    // Alpha 0.2 and below gives 0, 0.6 gives 0.5, and 1 stays 1.
    return std::max(pixel.a - Haze, 0.0f) / (1 - Haze);
}

bool IsInside(const Bitmap& bitmap, int x, int y)
{
    // At the picture's border the missing neighbour is the pixel itself, so an opaque shape cut by
    // the border has no edge there.
    const auto solid = [&](int atX, int atY) { return bitmap.Nearest(atX, atY).a > 0.99f; };
    return solid(x, y) && solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1);
}

/// Stamps a disc with a soft edge, keeping what is already more opaque.
void StampDisc(Bitmap& layer, int centreX, int centreY, float radius)
{
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = std::max(centreY - reach, 0); y <= std::min(centreY + reach, layer.height - 1); ++y)
    {
        for (int x = std::max(centreX - reach, 0); x <= std::min(centreX + reach, layer.width - 1); ++x)
        {
            const float distance = glm::length(glm::vec2(x - centreX, y - centreY));
            // With radius 3, a pixel is fully covered up to distance 2.5, half at 3 and not at all
            // from 3.5.
            const float cover = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
            // Taking the stronger cover rather than blending keeps overlapping discs from building
            // up, and makes their order irrelevant.
            if (cover > layer.At(x, y).a)
            {
                layer.At(x, y) = OutlineColour * cover;
            }
        }
    }
}

} // namespace

void Blur(Bitmap& bitmap, float deviation)
{
    // Three box passes of radius r spread by the square root of r * (r + 1), close to r itself, so
    // the deviation serves as the radius, with 1 the least.
    const int radius = std::max(static_cast<int>(std::lround(deviation)), 1);
    for (int pass = 0; pass < BoxBlurPasses; ++pass)
    {
        bitmap = BoxBlurAcross(BoxBlurAcross(bitmap, radius), radius);
    }
}

void AddOutline(Bitmap& bitmap, float thickness)
{
    Bitmap layer(bitmap.width, bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
    {
        for (int x = 0; x < bitmap.width; ++x)
        {
            // A partly covered pixel lies that much further out than the shape's true edge.
            if (const float solidity = Solidity(bitmap.At(x, y)); solidity > 0 && !IsInside(bitmap, x, y))
            {
                // For thickness 3, a fully solid edge pixel stamps radius 3.5 and one of solidity
                // 0.25 stamps 2.75.
                StampDisc(layer, x, y, thickness + solidity - 0.5f);
            }
        }
    }
    layer.Draw(bitmap, 0, 0);
    bitmap = std::move(layer);
}

void AddShadow(Bitmap& bitmap, float drop)
{
    Bitmap layer(bitmap.width, bitmap.height);
    layer.Draw(bitmap, 0, static_cast<int>(std::lround(drop)));
    for (Pixel& pixel : layer.pixels)
    {
        // Only the alpha of the shifted copy counts; its colours are replaced.
        pixel = ShadowColour * pixel.a;
    }
    Blur(layer, drop * 0.6f);
    layer.Draw(bitmap, 0, 0);
    bitmap = std::move(layer);
}

void Recolour(Bitmap& bitmap, float degrees, float saturation, float brightness)
{
    const glm::vec3 greyAxis = glm::normalize(glm::vec3(1));
    const float cosine = std::cos(glm::radians(degrees));
    const float sine = std::sin(glm::radians(degrees));
    for (Pixel& pixel : bitmap.pixels)
    {
        const glm::vec3 colour(pixel);
        // Rotates the colour about the grey axis, so greys keep their value while 120 degrees
        // turns red into green.
        const glm::vec3 turned = colour * cosine + glm::cross(greyAxis, colour) * sine +
                                 greyAxis * glm::dot(greyAxis, colour) * (1 - cosine);
        // Saturation 0 leaves only the grey of equal luminance, 1 changes nothing, and more pushes
        // colours away from grey.
        const glm::vec3 result = glm::mix(glm::vec3(glm::dot(turned, Luminance)), turned, saturation) * brightness;
        // The turn can leave the valid range; colours are held between 0 and alpha, and alpha
        // itself is unchanged.
        pixel = Pixel(glm::clamp(result, 0.0f, pixel.a), pixel.a);
    }
}

void Flip(Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height; ++y)
    {
        std::reverse(&bitmap.At(0, y), &bitmap.At(0, y) + bitmap.width);
    }
}

} // namespace Content
