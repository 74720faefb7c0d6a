#pragma once

#include "tools/content_builder/art/bitmap.h"

/// What the builder bakes into pictures. Lengths are in pixels, and no filter changes a picture's size.
namespace Content
{

/// Close to a Gaussian blur with that deviation.
void Blur(Bitmap& bitmap, float deviation);

/// Surrounds the picture's shape with the game's dark brown line.
void AddOutline(Bitmap& bitmap, float thickness);

/// Lays a soft shadow under the picture's shape, `drop` lower.
void AddShadow(Bitmap& bitmap, float drop);

/// Turns the hues by `degrees`, and multiplies saturation and brightness.
void Recolour(Bitmap& bitmap, float degrees, float saturation, float brightness);

/// Swaps left and right.
void Flip(Bitmap& bitmap);

} // namespace Content
