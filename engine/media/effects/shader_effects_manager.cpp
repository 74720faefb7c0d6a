/*
 * Holds the registry that links effect names, effect kinds and the shaders that support them.
 * Initialize fills it: each shader with a list of supported effects becomes a material in one of
 * six lists, by host type and by base or game, and one kind is chosen for each name. Components
 * then look up kinds to create effects, and ask for a material that supports all the names they
 * use. The registry is shared by all callers, so nothing is found before Initialize has run.
 */
#include "engine/media/effects/shader_effects_manager.h"

#include "engine/core/logger.h"
#include "platform/graphics/material.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <array>

namespace OrvelEngine::Effects
{
namespace
{

using MaterialList = std::vector<ShaderEffectsManager::EffectMaterial>;

// Either character separates names, and empty pieces are dropped, so "A, B" gives just A and B.
constexpr std::string_view EffectsSplitChars = " ,";

struct Registry
{
    StringMap<EffectKind> effectsNamesToTypes;
    std::unordered_map<std::type_index, std::string> effectsTypesToNames;
    MaterialList spriteBaseMaterials;
    MaterialList spriteGameMaterials;
    MaterialList uiBaseMaterials;
    MaterialList uiGameMaterials;
    MaterialList videoBaseMaterials;
    MaterialList videoGameMaterials;
};

Registry registry;
const ConsoleLogger Logger("ShaderEffectsManager");

/// A shader is filed under the first row that its name fits.
struct Filing
{
    std::string_view pathPiece;
    std::string_view filePiece;
    // A pointer to a member, so that the table can be constexpr while the registry is filled and
    // reset at run time.
    MaterialList Registry::* list;
};

// The base rows must stand before the game rows. "Sprites/Sprites Base Glow" also contains
// "Sprites/Sprites ", so with the rows swapped it would be filed as a game shader.
constexpr std::array Filings{
    Filing{"Sprites/Sprites Base", "Sprites-Base", &Registry::spriteBaseMaterials},
    Filing{"Sprites/Sprites ", "Sprites-", &Registry::spriteGameMaterials},
    Filing{"UI/UI Base", "UI-Base", &Registry::uiBaseMaterials},
    Filing{"UI/UI ", "UI-", &Registry::uiGameMaterials},
    Filing{"Video/Theora Base", "Theora-Base", &Registry::videoBaseMaterials},
    Filing{"Video/Theora ", "Theora-", &Registry::videoGameMaterials},
};

void FileShader(const std::shared_ptr<const Shader>& shader)
{
    const std::string tag = shader->Tag("SupportedEffects");
    const auto filing = std::ranges::find_if(Filings, [&name = shader->Name()](const Filing& row) {
        return Strings::ContainsIgnoreCase(name, row.pathPiece) || Strings::ContainsIgnoreCase(name, row.filePiece);
    });
    // Shaders that name no effects or fit no row are passed over without a message.
    if (tag.empty() || filing == Filings.end())
    {
        return;
    }
    const auto material = std::make_shared<Material>(shader);
    // ShaderEffects compares this name to decide whether its copy of a material will still do.
    material->SetName(tag);
    const std::vector<std::string> names =
        Strings::SplitAny(tag, EffectsSplitChars, Strings::SplitOptions::RemoveEmpty);
    (registry.*filing->list).push_back({{names.begin(), names.end()}, material});
}

void RegisterKinds(std::span<const EffectKind> kinds)
{
    // Names that differ only in case compete for one place.
    IgnoreCaseMap<const EffectKind*> chosen;
    for (const EffectKind& kind : kinds)
    {
        if (!kind.declaration)
        {
            Logger.ErrorFormat("Can't find ShaderEffect attribute in class {0}", kind.className);
            continue;
        }
        const auto [name, priority] = *kind.declaration;
        // A new name starts with a null pointer here. The reference leads into the map, so
        // assigning to it changes the choice.
        const EffectKind*& holder = chosen[std::string(name)];
        // Only a higher priority replaces the holder. With priorities 0, 5 and 5 the second kind
        // wins, and the third causes the warning below.
        if (!holder || holder->declaration->priority < priority)
        {
            holder = &kind;
        }
        else if (holder->declaration->priority == priority)
        {
            Logger.WarningFormat("Effect {0} classes {1} and {2} have the same priority {3}", name, kind.className,
                                 holder->className, priority);
        }
    }
    for (const auto& [name, kind] : chosen)
    {
        registry.effectsNamesToTypes.emplace(name, *kind);
        // Only chosen kinds get a name, so GetNameByEffectType reports an error for one that lost.
        registry.effectsTypesToNames.emplace(kind->type, name);
    }
}

std::shared_ptr<const Material> ChooseMaterial(const MaterialList& baseList, const MaterialList& gameList,
                                               ShaderEffectsManager::Names names)
{
    // Without this check an empty request would match the first material of a list, as all_of is
    // true for no names.
    if (names.empty())
    {
        return nullptr;
    }
    // Game shaders come first, so a game can replace a base shader that supports the same effects.
    for (const MaterialList* list : {&gameList, &baseList})
    {
        if (auto material = ShaderEffectsManager::GetMaterialFromList(*list, names))
        {
            return material;
        }
    }
    Logger.ErrorFormat("Can't find baseMaterial for effects: {0}", Strings::Join(names, " "));
    return nullptr;
}

} // namespace

void ShaderEffectsManager::Initialize(std::span<const std::shared_ptr<const Shader>> shaders,
                                      std::span<const EffectKind> kinds)
{
    // Starts afresh, so the EffectKind pointers handed out earlier must not be used after this.
    registry = {};
    // Without shaders the kinds are not registered either, and every lookup by name or type fails.
    if (!shaders.empty())
    {
        std::ranges::for_each(shaders, FileShader);
        RegisterKinds(kinds);
    }
}

std::shared_ptr<IShaderEffectInternal> ShaderEffectsManager::CreateEffect(const EffectKind* kind,
                                                                          const EffectSetup& setup)
{
    return kind ? kind->create(setup) : nullptr;
}

std::shared_ptr<IShaderEffectInternal> ShaderEffectsManager::CreateEffect(const std::string& name,
                                                                          const EffectSetup& setup)
{
    return CreateEffect(GetTypeByEffectName(name), setup);
}

// For callers to whom an unknown name is an error; TryGetTypeByEffectName is the silent form.
const EffectKind* ShaderEffectsManager::GetTypeByEffectName(const std::string& name)
{
    const EffectKind* kind = TryGetTypeByEffectName(name);
    if (!kind)
    {
        Logger.ErrorFormat("Can't find effect with name: '{0}'! Effect will be ignored", name);
    }
    return kind;
}

const EffectKind* ShaderEffectsManager::TryGetTypeByEffectName(const std::string& name)
{
    return FindValue(registry.effectsNamesToTypes, name);
}

std::optional<std::string> ShaderEffectsManager::GetNameByEffectType(const std::type_info& type)
{
    if (const std::string* name = FindValue(registry.effectsTypesToNames, std::type_index(type)))
    {
        return *name;
    }
    Logger.ErrorFormat("Can't find effect with type: '{0}'! Effect will be ignored.", FullClassName(type));
    return std::nullopt;
}

std::shared_ptr<const Material> ShaderEffectsManager::GetSpriteMaterial(Names names)
{
    return ChooseMaterial(registry.spriteBaseMaterials, registry.spriteGameMaterials, names);
}

std::shared_ptr<const Material> ShaderEffectsManager::GetUIBaseMaterial(Names names)
{
    return ChooseMaterial(registry.uiBaseMaterials, registry.uiGameMaterials, names);
}

std::shared_ptr<const Material> ShaderEffectsManager::GetVideoMaterial(Names names)
{
    return ChooseMaterial(registry.videoBaseMaterials, registry.videoGameMaterials, names);
}

// The first match wins, not the closest. For the name A, a list with {A, B} before {A} gives the
// material of {A, B}.
std::shared_ptr<const Material> ShaderEffectsManager::GetMaterialFromList(std::span<const EffectMaterial> list,
                                                                          Names names)
{
    for (const EffectMaterial& entry : list)
    {
        if (std::ranges::all_of(names,
                                [&entry](const std::string& name) { return entry.supportedEffects.contains(name); }))
        {
            return entry.material;
        }
    }
    return nullptr;
}

} // namespace OrvelEngine::Effects
