// The sign-in stand-in's profile pictures: eight smiling faces, each on a colour of its own, drawn once.
#include "tools/services/avatars.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <mutex>
#include <vector>

namespace Services
{

namespace
{

// Draw places its shapes by pixel numbers chosen for this size. Changing the side alone would not
// scale the face with the picture.
constexpr int side = 256;

// Each part runs from 0 to 1. Draw turns it into a byte only after the last layer, so blending
// loses nothing to rounding.
struct Colour
{
    float r, g, b;
};

struct Look
{
    Colour background;
    Colour skin;
    Colour hair;
    Colour shirt;
    bool longHair;
};

// The position here is the index that AvatarJpeg takes, so reordering the rows gives callers other
// faces for the same numbers.
constexpr std::array<Look, avatarCount> looks = {{
    {{0.36f, 0.68f, 0.93f}, {0.99f, 0.85f, 0.72f}, {0.45f, 0.27f, 0.13f}, {0.95f, 0.45f, 0.35f}, true},
    {{0.55f, 0.82f, 0.45f}, {0.87f, 0.67f, 0.50f}, {0.15f, 0.12f, 0.10f}, {0.30f, 0.45f, 0.85f}, false},
    {{0.98f, 0.75f, 0.35f}, {0.99f, 0.88f, 0.78f}, {0.93f, 0.72f, 0.30f}, {0.55f, 0.35f, 0.75f}, true},
    {{0.85f, 0.50f, 0.75f}, {0.62f, 0.42f, 0.28f}, {0.10f, 0.08f, 0.07f}, {0.98f, 0.80f, 0.25f}, false},
    {{0.45f, 0.80f, 0.80f}, {0.95f, 0.78f, 0.65f}, {0.75f, 0.30f, 0.15f}, {0.25f, 0.65f, 0.40f}, true},
    {{0.95f, 0.55f, 0.50f}, {0.80f, 0.60f, 0.45f}, {0.35f, 0.22f, 0.12f}, {0.20f, 0.55f, 0.80f}, false},
    {{0.65f, 0.60f, 0.92f}, {0.45f, 0.30f, 0.22f}, {0.12f, 0.10f, 0.10f}, {0.95f, 0.55f, 0.20f}, true},
    {{0.75f, 0.88f, 0.40f}, {0.98f, 0.82f, 0.70f}, {0.55f, 0.55f, 0.58f}, {0.80f, 0.25f, 0.35f}, false},
}};

/// How much of a pixel lies inside an ellipse, with a soft edge of about one pixel.
float Inside(float x, float y, float cx, float cy, float rx, float ry)
{
    // Scaled so that the ellipse's edge is at length 1; the smaller radius turns the excess back
    // into pixels, roughly for a long ellipse. For the face (centre 128, 122, radii 60 and 68), x
    // = 188 at y = 122 is on the edge and gives 0.5, and x = 188.5 gives 0.
    float dx = (x - cx) / rx;
    float dy = (y - cy) / ry;
    float distance = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Moves the pixel towards the colour: 0 leaves it, 1 replaces it, and the fractions from Inside
// blend the edges.
void Paint(Colour& pixel, const Colour& colour, float amount)
{
    pixel.r += (colour.r - pixel.r) * amount;
    pixel.g += (colour.g - pixel.g) * amount;
    pixel.b += (colour.b - pixel.b) * amount;
}

std::string Draw(const Look& look)
{
    std::vector<unsigned char> pixels(side * side * 3);
    const Colour dark{0.18f, 0.14f, 0.14f};
    const Colour cheek{0.96f, 0.55f, 0.55f};
    for (int row = 0; row < side; ++row)
    {
        for (int column = 0; column < side; ++column)
        {
            float x = column + 0.5f;
            float y = row + 0.5f;
            // The layers go from back to front, each covering the ones before it, so the order of
            // the calls below is part of the drawing.
            Colour pixel = look.background;
            // Lighter towards the top.
            Paint(pixel, Colour{1, 1, 1}, 0.25f * (1 - y / side));
            if (look.longHair)
            {
                // The ellipse reaches down to y = 222, but the hair is cut straight at 190, where
                // the shirt begins.
                Paint(pixel, look.hair, Inside(x, y, 128, 130, 80, 92) * (y < 190 ? 1.0f : 0.0f));
            }
            // The centre lies below the picture, so only the top of the ellipse shows, as
            // shoulders.
            Paint(pixel, look.shirt, Inside(x, y, 128, 270, 100, 80));
            Paint(pixel, look.skin, Inside(x, y, 128, 196, 22, 30));
            Paint(pixel, look.skin, Inside(x, y, 128, 122, 60, 68));
            // The hair over the forehead.
            Paint(pixel, look.hair, Inside(x, y, 128, 82, 62, 38) * (y < 96 ? 1.0f : 0.0f));
            Paint(pixel, dark, Inside(x, y, 106, 120, 6, 8));
            Paint(pixel, dark, Inside(x, y, 150, 120, 6, 8));
            Paint(pixel, cheek, 0.5f * Inside(x, y, 94, 142, 10, 6));
            Paint(pixel, cheek, 0.5f * Inside(x, y, 162, 142, 10, 6));
            // A smile: the lower half of a thin ring.
            float ring = Inside(x, y, 128, 142, 22, 18) - Inside(x, y, 128, 138, 20, 15);
            // The inner ellipse starts a pixel above the outer one, which makes the difference
            // negative there; the maximum keeps Paint from moving away from the colour.
            Paint(pixel, dark, std::max(0.0f, ring) * (y > 146 ? 1.0f : 0.0f));
            unsigned char* out = &pixels[(row * side + column) * 3];
            // Adding 0.5 rounds to the nearest byte: 0.36 becomes 91.8, then 92.3, and is stored
            // as 92.
            out[0] = static_cast<unsigned char>(std::clamp(pixel.r, 0.0f, 1.0f) * 255 + 0.5f);
            out[1] = static_cast<unsigned char>(std::clamp(pixel.g, 0.0f, 1.0f) * 255 + 0.5f);
            out[2] = static_cast<unsigned char>(std::clamp(pixel.b, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }

    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creating it can
    // already report an error.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one itself, which is why it is freed by hand below.
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = side;
    compress.image_height = side;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and before the
    // quality, which they would overwrite.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 88, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height)
    {
        JSAMPROW line = &pixels[compress.next_scanline * side * 3];
        jpeg_write_scanlines(&compress, &line, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace

// The first call draws all the pictures, and other threads that call meanwhile wait for it. The
// strings are static and not changed afterwards, so the reference stays good until the program
// ends.
const std::string& AvatarJpeg(int index)
{
    static std::once_flag drawn;
    static std::array<std::string, avatarCount> pictures;
    std::call_once(drawn, [] {
        for (int i = 0; i < avatarCount; ++i)
        {
            pictures[static_cast<std::size_t>(i)] = Draw(looks[static_cast<std::size_t>(i)]);
        }
    });
    // An index out of range gets the nearest picture: -1 gives the first and 99 the last.
    return pictures[static_cast<std::size_t>(std::clamp(index, 0, avatarCount - 1))];
}

} // namespace Services
