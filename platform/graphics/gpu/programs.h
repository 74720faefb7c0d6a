#pragma once

#include <cstddef>

#include "platform/math/vector.h"

namespace Platform
{

class Material;

/// What the renderer asks of a shader beside its material's keywords.
struct ShaderVariant
{
    bool straightAlpha = false; ///< The texture is compressed, so it wasn't premultiplied when loaded.
    bool untextured = false;    ///< The texture is plain white and needn't be read.
    bool cutout = false;        ///< Pixels less than half opaque are dropped.

    bool operator==(const ShaderVariant&) const = default;
};

/// Makes the material's program current, compiling it on first use, and gives it the material's values and textures.
/// It leaves texture unit 0, that of "_MainTex", active. False when the shader doesn't compile, which is logged once.
bool UseProgram(const Material& material, ShaderVariant variant, Vector2 pictureSize);

/// How many programs have been compiled in this process, including those that failed.
std::size_t CompiledProgramCount();

} // namespace Platform
