#pragma once

#include <cstddef>

#include "platform/math/vector.h"

namespace Platform
{

class Material;
class Shader;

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

/// How many programs have been compiled in this process, including those that failed and those let go since.
std::size_t CompiledProgramCount();

/// Deletes the programs compiled from the shader, for every set of keywords and variant, so that the driver frees the
/// code it generated for them; the next drawing with the shader compiles again. For a shader that is not to be drawn
/// with for a while. Takes the context back if this thread lent it.
void ReleasePrograms(const Shader& shader);

} // namespace Platform
