/*
 * Finds the sprites that a control shows in its other states and keeps them alive through shared
 * pointers. SetDirty marks the names for another lookup, ApplyIfDirty passes that on to the
 * derived control's ApplySprite, and ResolveStateSprites does the search and clears the mark. The
 * search goes to the single sprite manager or to a group manager, depending on the resource type
 * of the control's image.
 */
#include "engine/ui/widgets/sprite_state_control.h"

#include "engine/media/audio/sound_player.h"
#include "engine/resources/composite_key.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::UI
{

using namespace ResourceSystem;

namespace
{

std::shared_ptr<LoadedSprite> FindSingleSprite(const std::string& group, const std::string& name)
{
    // This manager's HasResource only answers for a given recipient.
    const auto* manager = ResManagerProvider::GetManager<IGraphSpriteResManager>();
    // The loaded keys are compared as exact strings, so the key has to be in lower case like them.
    const std::string key = Strings::ToLower(CompositeKey(group, name).FullKey());
    const std::vector<std::string> loaded = manager->GetLoadedKeys();
    return std::ranges::find(loaded, key) != loaded.end() ? manager->GetResource(key)->GetLoadedSprite() : nullptr;
}

/// Gives nothing, rather than null, while the image's group is not loaded.
std::optional<std::shared_ptr<LoadedSprite>> FindSprite(const OrvelImage& image, const std::string& name)
{
    // A missing name is a definite answer: null replaces the sprite held so far, whereas nothing
    // would keep it.
    if (image.Group().empty() || name.empty())
    {
        return nullptr;
    }
    if (image.ResType() == ResourceType::Sprite)
    {
        return FindSingleSprite(image.Group(), name);
    }
    const auto* manager = ResManagerProvider::Get<IGraphGroupResource>(image.ResType());
    if (!manager->HasResource(image.Group()))
    {
        return std::nullopt;
    }
    return manager->GetResource(image.Group())->GetLoadedSprite(name, false);
}

} // namespace

void SpriteStateControl::Describe(Type<SpriteStateControl>& type)
{
    using Control = SpriteStateControl;
    type.Field("_highlightedSpriteName", &Control::HighlightedSpriteName, &Control::SetHighlightedSpriteName)
        .Field("_pressedSpriteName", &Control::PressedSpriteName, &Control::SetPressedSpriteName)
        .Field("_disabledSpriteName", &Control::DisabledSpriteName, &Control::SetDisabledSpriteName)
        .Field("soundClick", &Control::soundClick)
        .Property("HighlightedSpriteName", &Control::HighlightedSpriteName, &Control::SetHighlightedSpriteName)
        .Property("PressedSpriteName", &Control::PressedSpriteName, &Control::SetPressedSpriteName)
        .Property("DisabledSpriteName", &Control::DisabledSpriteName, &Control::SetDisabledSpriteName)
        .Method("SetDirty", &Control::SetDirty)
        .Method("ApplySprite", &Control::ApplySprite);
}

// The mark is not cleared here but in ResolveStateSprites, so an ApplySprite that skips that call
// runs again each time.
void SpriteStateControl::ApplyIfDirty()
{
    if (isDirty)
    {
        ApplySprite();
    }
}

SpriteState SpriteStateControl::ResolveStateSprites(const OrvelImage* image)
{
    // Cleared even if the group turns out not to be loaded; another try then needs a new SetDirty
    // or a direct ApplySprite.
    isDirty = false;
    const auto resolve = [image](StateSprite& state) {
        if (image)
        {
            // Only an unloaded group falls back to the old sprite. A null found in a loaded group
            // replaces it.
            state.loaded = FindSprite(*image, state.name).value_or(state.loaded);
        }
        return state.loaded ? state.loaded->Sprite : nullptr;
    };
    return {resolve(highlighted), resolve(pressed), nullptr, resolve(disabled)};
}

std::shared_ptr<LoadedSprite> SpriteStateControl::SpriteOf(SelectionState state) const
{
    switch (state)
    {
    case SelectionState::Highlighted:
        return highlighted.loaded;
    case SelectionState::Pressed:
        return pressed.loaded;
    case SelectionState::Disabled:
        return disabled.loaded;
    default:
        return nullptr;
    }
}

void SpriteStateControl::PlaySoundClick() const
{
    if (!soundClick.empty())
    {
        Audio::SoundPlayer::PlayOnce(soundClick);
    }
}

} // namespace OrvelEngine::UI
