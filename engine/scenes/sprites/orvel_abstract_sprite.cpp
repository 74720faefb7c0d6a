/*
 * Keeps a sprite's name, group and type, turns them into a loaded sprite through the resource
 * managers, and leaves the showing to the derived class. ApplySprite does the lookup and then
 * calls ApplySpriteInternal, while SetSprite with a loaded sprite skips the lookup. ApplyMaterial
 * is the step that sets the sprite's material and reapplies the effects found on the node.
 */
#include "engine/scenes/sprites/orvel_abstract_sprite.h"

#include "engine/media/effects/shader_effects.h"
#include "engine/resources/composite_key.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

void OrvelAbstractSprite::Describe(Type<OrvelAbstractSprite>& type)
{
    using Self = OrvelAbstractSprite;
    using Text = const std::string&;
    type.Base<Component>()
        .Base<Effects::ISupportEffects>()
        .Field("spriteName", &Self::spriteName)
        .Field("groupName", &Self::groupName)
        .Field("resourceType", &Self::resourceType)
        .Property("Sprite", &Self::Sprite, static_cast<void (Self::*)(Text)>(&Self::SetSprite))
        .Property("Group", &Self::Group)
        .Property("ResType", &Self::ResType)
        .Property("LoadedSprite", &Self::GetLoadedSprite)
        .Method("SetSprite", static_cast<void (Self::*)(Text, Text, ResourceType, bool)>(&Self::SetSprite), {true})
        .Method("SetSprite", static_cast<void (Self::*)(LoadedSpritePtr, bool)>(&Self::SetSprite), {true})
        .Method("ResetSprite", &Self::ResetSprite)
        .Method("SetSpriteName", &Self::SetSpriteName)
        .Method("SetGroupName", &Self::SetGroupName)
        .Method("SetResType", &Self::SetResType)
        .Method("ApplySprite", &Self::ApplySprite, {true})
        .Method("ApplyMaterial", &Self::ApplyMaterial);
}

void OrvelAbstractSprite::SetSprite(const std::string& name, const std::string& group, ResourceType type, bool showLog)
{
    // For the type Sprite, the name "ui:star" gives the sprite "star" in the group "ui", and the
    // group argument is ignored. A name that holds no such key is stored unchanged with the given
    // group.
    const CompositeKey key = type == ResourceType::Sprite && !name.empty() ? CompositeKey(name) : CompositeKey();
    const bool nameHoldsKey = key.Valid() && key.HasResourceName();
    spriteName = nameHoldsKey ? key.ResourceName() : name;
    groupName = nameHoldsKey ? key.GroupName() : group;
    resourceType = type;
    ApplySprite(showLog);
}

void OrvelAbstractSprite::SetSprite(LoadedSpritePtr sprite, bool showLog)
{
    if (!sprite)
    {
        ResetSprite();
        return;
    }
    // The names are read before the move below, which leaves the pointer null. Storing them lets a
    // later ApplySprite look up the same sprite.
    spriteName = sprite->Name;
    groupName = sprite->GroupName;
    resourceType = sprite->ResType;
    loadedSprite = std::move(sprite);
    ApplySpriteInternal(showLog);
}

void OrvelAbstractSprite::SetSprite(const std::string& name)
{
    spriteName = name;
    ApplySprite(true);
}

void OrvelAbstractSprite::ApplySprite(bool showLog)
{
    // An empty name and a failed lookup both leave null here, so the sprite shown before does not
    // linger.
    loadedSprite = NamesSprite() ? GetLoadedSpriteFromManagers() : nullptr;
    ApplySpriteInternal(showLog);
}

bool OrvelAbstractSprite::NamesSprite() const
{
    return !spriteName.empty();
}

void OrvelAbstractSprite::ApplyMaterial()
{
    SetMaterial(DefaultMaterial());
    // This only looks for effects already on the node; Effects() is the call that adds them. The
    // result is kept for later calls.
    if (!shaderEffects)
    {
        shaderEffects = GetComponent<Effects::ShaderEffects>();
    }
    if (shaderEffects)
    {
        shaderEffects->Apply();
    }
}

std::shared_ptr<Material> OrvelAbstractSprite::DefaultMaterial() const
{
    return loadedSprite ? loadedSprite->SpriteMaterial : nullptr;
}

Effects::ShaderEffects* OrvelAbstractSprite::Effects()
{
    if (!shaderEffects)
    {
        shaderEffects = &GetNode().GetOrAddComponent<Effects::ShaderEffects>();
    }
    return shaderEffects;
}

bool OrvelAbstractSprite::HasEffectsInstance() const
{
    // Tells only what has been found so far. Effects on the node do not count until ApplyMaterial
    // or Effects() has fetched them.
    return shaderEffects != nullptr;
}

OrvelAbstractSprite::LoadedSpritePtr OrvelAbstractSprite::GetLoadedSpriteFromManagers() const
{
    // Asks the virtual ResType(), not the field, so a derived class such as OrvelParticle can fix
    // the type whatever was stored.
    if (ResType() == ResourceType::Sprite)
    {
        // The group "ui" and the name "star" make "ui:star"; without a group the name alone is the
        // key.
        const std::string key = groupName.empty() ? spriteName : groupName + CompositeKey::delimiter + spriteName;
        const auto resource = ResManagerProvider::Get<IGraphSpriteResource>(ResourceType::Sprite)->GetResource(key);
        return resource ? resource->GetLoadedSprite() : nullptr;
    }
    // Other types are found in two steps, first the group and then the sprite in it. A missing
    // manager or group gives null.
    const auto* manager = ResManagerProvider::Get<IGraphGroupResource>(ResType());
    const auto group = manager ? manager->GetResource(groupName) : nullptr;
    return group ? group->GetLoadedSprite(spriteName) : nullptr;
}

std::shared_ptr<Sprite> OrvelAbstractSprite::EngineSprite() const
{
    return loadedSprite ? loadedSprite->Sprite : nullptr;
}

// The type and the loaded sprite stay, so a caller that wants nothing shown must drop the loaded
// sprite as well.
void OrvelAbstractSprite::ClearNames()
{
    spriteName.clear();
    groupName.clear();
}
} // namespace OrvelEngine
