/*
 * Holds the values, textures and keywords set on a shader in sorted lists, so that a lookup can
 * search by halves and equal settings hash alike in whatever order they were made. A changed
 * number or keyword sets `valuesHash` to 0 and marks the screen. `StateHash` rebuilds that part
 * when next asked and mixes in the listed textures afresh; `Checksum` adds the main texture, which
 * is kept outside the lists.
 */
#include "platform/graphics/material.h"

#include <algorithm>
#include <bit>

#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

void Mix(std::uint64_t& hash, std::uint64_t value)
{
    hash = (hash ^ value) * 0x9e3779b97f4a7c15;
    // A product carries bits only upward, so the shift brings some of the high ones back down.
    hash ^= hash >> 29;
}

/// Where a property is, or belongs, in a sorted list.
template <typename Entries>
auto PlaceOf(Entries& entries, ShaderProperty property)
{
    return std::ranges::lower_bound(entries, property, {}, &Entries::value_type::property);
}

// The pointer leads into the list itself and holds only until the list next changes.
template <typename Entries>
auto* Find(const Entries& entries, ShaderProperty property)
{
    const auto place = PlaceOf(entries, property);
    return place != entries.end() && place->property == property ? &*place : nullptr;
}

bool IsMainTexture(ShaderProperty property)
{
    static const ShaderProperty mainTexture = Material::MainTextureName;
    return property == mainTexture;
}

std::shared_ptr<Material> MakePlain(std::string name)
{
    auto material = std::make_shared<Material>();
    material->SetName(std::move(name));
    return material;
}

} // namespace

// `source` is moved from here, so the body reads the member `shader`. The defaults go through
// `SetVector`, which sorts them in.
Material::Material(std::shared_ptr<const Shader> source) : shader(source ? std::move(source) : Shader::Plain())
{
    name = shader->Name();
    for (const Shader::Default& entry : shader->Defaults())
    {
        SetVector(entry.property, entry.value);
    }
}

std::shared_ptr<Material> Material::BuiltIn(std::string_view name)
{
    return name == "Sprites" || name == "UI" ? MakePlain(std::string(name)) : nullptr;
}

const std::shared_ptr<Material>& Material::Default()
{
    // Never destroyed, so that what still draws at exit finds it alive.
    static const auto& material = *new std::shared_ptr(MakePlain("Default"));
    return material;
}

std::shared_ptr<Material> Material::Copy() const
{
    // The constructor fills in the shader's defaults, and the lists assigned below replace them
    // whole. Textures are shared, not duplicated. `valuesHash` is still 0, so the copy works out
    // its own.
    auto copy = std::make_shared<Material>(shader);
    copy->name = name;
    copy->mainTexture = mainTexture;
    copy->numbers = numbers;
    copy->samplers = samplers;
    copy->keywords = keywords;
    return copy;
}

Color Material::GetColor(ShaderProperty property) const
{
    const Vector4 value = GetVector(property);
    return {value.x, value.y, value.z, value.w};
}

Vector4 Material::GetVector(ShaderProperty property) const
{
    const Number* number = Find(numbers, property);
    return number ? number->value : Vector4{0, 0, 0, 0};
}

bool Material::HasProperty(ShaderProperty property) const
{
    return Find(numbers, property) || Find(samplers, property) || IsMainTexture(property);
}

void Material::SetVector(ShaderProperty property, const Vector4& value)
{
    const auto place = PlaceOf(numbers, property);
    if (place != numbers.end() && place->property == property)
    {
        // An equal value keeps the remembered hash and leaves the screen unmarked.
        if (place->value == value)
        {
            return;
        }
        place->value = value;
    }
    else
    {
        numbers.insert(place, {property, value});
    }
    valuesHash = 0;
    ScreenChanges::Mark();
}

std::shared_ptr<Texture> Material::GetTexture(ShaderProperty property) const
{
    if (IsMainTexture(property))
    {
        return mainTexture;
    }
    const Sampler* sampler = Find(samplers, property);
    return sampler ? sampler->texture : nullptr;
}

// Null removes the entry, so a listed sampler has a texture, which `StateHash` relies on.
// `valuesHash` can stay, as it covers no textures.
void Material::SetTexture(ShaderProperty property, std::shared_ptr<Texture> texture)
{
    ScreenChanges::Mark();
    if (IsMainTexture(property))
    {
        mainTexture = std::move(texture);
        return;
    }
    std::erase_if(samplers, [property](const Sampler& sampler) { return sampler.property == property; });
    if (texture)
    {
        samplers.insert(PlaceOf(samplers, property), {property, std::move(texture)});
    }
}

bool Material::IsKeywordEnabled(ShaderKeyword keyword) const
{
    return std::ranges::binary_search(keywords, keyword);
}

void Material::SetKeyword(ShaderKeyword keyword, bool enabled)
{
    ScreenChanges::Mark();
    // Removed first, so that enabling a keyword twice doesn't list it twice.
    std::erase(keywords, keyword);
    if (enabled)
    {
        keywords.insert(std::ranges::lower_bound(keywords, keyword), keyword);
    }
    valuesHash = 0;
}

std::uint64_t Material::Checksum() const
{
    std::uint64_t hash = StateHash();
    Mix(hash, mainTexture ? mainTexture->CurrentRevision() : 0);
    // The lowest bit is set to keep the result from being 0, so hashes 6 and 7 both give 7.
    return hash | 1;
}

std::uint64_t Material::StateHash() const
{
    // A hash that happens to come out as 0 is merely worked out again next time.
    if (valuesHash == 0)
    {
        valuesHash = shader->SourceHash();
        for (const ShaderKeyword keyword : keywords)
        {
            Mix(valuesHash, keyword.Id());
        }
        for (const auto& [property, value] : numbers)
        {
            // The complement tells a property from a keyword of the same id: keyword 5 mixes in 5,
            // property 5 mixes in ~5.
            Mix(valuesHash, ~static_cast<std::uint64_t>(property.Id()));
            for (const float component : {value.x, value.y, value.z, value.w})
            {
                Mix(valuesHash, std::bit_cast<std::uint32_t>(component));
            }
        }
    }
    // A texture can change without the material's knowing, so its part is never remembered.
    std::uint64_t hash = valuesHash;
    for (const auto& [property, texture] : samplers)
    {
        Mix(hash, property.Id());
        Mix(hash, texture->CurrentRevision());
    }
    return hash;
}

} // namespace Platform
