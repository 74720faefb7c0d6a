#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/revision.h"
#include "platform/math/vector.h"

namespace Platform
{

/// The name of a shader property or keyword, interned so that comparing two is cheap.
class ShaderProperty
{
public:
    ShaderProperty(std::string_view name);
    ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}

    const std::string& Name() const;
    int Id() const { return id; }
    auto operator<=>(const ShaderProperty&) const = default;

private:
    int id;
};

using ShaderKeyword = ShaderProperty;

/// The fragment stage of a GLSL ES 3 program, compiled on first use once for each set of keywords. The source opens
/// with its description and defines `vec4 Shade()`, which returns a premultiplied colour:
///
///     //! name Orvel/Sprites/Sprites Base
///     //! tag SupportedEffects Glow, Tile
///     //! default _Distance 1
///     //! unpaged EFFECT_GLOW EFFECT_TILE
///     uniform float _Distance;
///     vec4 Shade() { return SampleMain(vUv) * vColor; }
///
/// It can use `vUv`, the premultiplied `vColor`, the sampler `_MainTex`, and `SampleMain(uv)`, which also takes care
/// of "_AlphaTex" under the keyword SEPARATE_ALPHA_ENABLED. A material's keywords are defined as macros. Under an
/// `unpaged` keyword (or always, with `*`) the texture is never swapped for a shared page, so the shader may do
/// arithmetic on `vUv`.
class Shader
{
public:
    struct Default
    {
        ShaderProperty property;
        Vector4 value;
    };

    explicit Shader(std::string source);

    /// Texture times vertex colour.
    static const std::shared_ptr<const Shader>& Plain();

    const std::string& Name() const { return name; }
    const std::string& Source() const { return source; }

    /// Empty when the shader has no such tag.
    std::string Tag(std::string_view tag) const;

    const std::vector<Default>& Defaults() const { return defaults; }
    bool IsAlwaysUnpaged() const { return alwaysUnpaged; }
    bool IsUnpagedUnder(ShaderKeyword keyword) const;

    /// Equal for shaders of the same source.
    std::size_t SourceHash() const { return sourceHash; }

private:
    void ReadDirective(const std::string& line);

    std::string source;
    std::size_t sourceHash;
    std::string name;
    std::map<std::string, std::string, std::less<>> tags;
    std::vector<Default> defaults;
    std::vector<ShaderKeyword> unpagedKeywords;
    bool alwaysUnpaged = false;
};

} // namespace Platform
