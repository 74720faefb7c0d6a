#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/screen_changes.h"
#include "platform/graphics/shader.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace Platform
{

class Texture;

/// Values of the properties "_SrcFactor" and "_DstFactor". Without them a material blends One, OneMinusSrcAlpha.
enum class BlendFactor
{
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

/// Values of the property "_StencilComp": how the number of masks around a drawing is compared with the number that
/// cover a pixel. Without it a masked drawing tests Equal; NotEqual shows it outside its mask, Always everywhere.
enum class StencilComparison
{
    Never = 1,
    Less,
    Equal,
    LessOrEqual,
    Greater,
    NotEqual,
    GreaterOrEqual,
    Always,
};

/// A shader with values for its properties and a set of keywords. Materials that differ in nothing but "_MainTex"
/// batch with each other, so copies are cheap to draw.
class Material : public virtual Object
{
public:
    struct Number
    {
        ShaderProperty property;
        Vector4 value;
    };

    struct Sampler
    {
        ShaderProperty property;
        std::shared_ptr<Texture> texture;
    };

    static constexpr const char* MainTextureName = "_MainTex";
    static constexpr const char* AlphaTextureName = "_AlphaTex";
    static constexpr const char* SeparateAlphaKeyword = "SEPARATE_ALPHA_ENABLED";

    /// Without a shader, the plain one.
    explicit Material(std::shared_ptr<const Shader> shader = nullptr);

    /// The built-in material "Sprites" or "UI"; null for another name. Copy it before changing it.
    static std::shared_ptr<Material> BuiltIn(std::string_view name);

    /// What is drawn with where no material is given. Copy it before changing it.
    static const std::shared_ptr<Material>& Default();

    std::shared_ptr<Material> Copy() const;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const Shader& GetShader() const { return *shader; }
    std::string Tag(std::string_view tag) const { return shader->Tag(tag); }

    /// A property that was never set reads as the shader's default, else as zero.
    float GetFloat(ShaderProperty property) const { return GetVector(property).x; }
    int GetInt(ShaderProperty property) const { return static_cast<int>(GetFloat(property)); }
    Color GetColor(ShaderProperty property) const;
    Vector4 GetVector(ShaderProperty property) const;
    bool HasProperty(ShaderProperty property) const;
    void SetFloat(ShaderProperty property, float value) { SetVector(property, {value, 0, 0, 0}); }
    void SetInt(ShaderProperty property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetColor(ShaderProperty property, const Color& value)
    {
        SetVector(property, {value.r, value.g, value.b, value.a});
    }
    void SetVector(ShaderProperty property, const Vector4& value);

    std::shared_ptr<Texture> GetTexture(ShaderProperty property) const;
    void SetTexture(ShaderProperty property, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { ScreenChanges::Set(mainTexture, std::move(texture)); }

    bool IsKeywordEnabled(ShaderKeyword keyword) const;
    void SetKeyword(ShaderKeyword keyword, bool enabled);
    void EnableKeyword(ShaderKeyword keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(ShaderKeyword keyword) { SetKeyword(keyword, false); }

    /// Of the shader, the keywords and all properties. Never 0.
    std::uint64_t Checksum() const;

    /// The same without "_MainTex": equal for materials that may share a draw call.
    std::uint64_t StateHash() const;

    /// For the renderer: all sorted by id, and without "_MainTex".
    const std::vector<Number>& Numbers() const { return numbers; }
    const std::vector<Sampler>& Samplers() const { return samplers; }
    const std::vector<ShaderKeyword>& Keywords() const { return keywords; }

private:
    std::string name;
    std::shared_ptr<const Shader> shader;
    std::shared_ptr<Texture> mainTexture;
    std::vector<Number> numbers;
    std::vector<Sampler> samplers;
    std::vector<ShaderKeyword> keywords;
    mutable std::uint64_t valuesHash = 0; ///< 0 while out of date.
};

} // namespace Platform
