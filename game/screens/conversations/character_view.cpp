/*
 * Draws a portrait sprite and lays an emotion over it. ApplySprite loads the portrait group, and
 * loadedGroup remembers it for reading emotion names and offsets and for unloading later.
 * SetEmotion looks a name up in that group and shows it through the overlay.
 */
#include "game/screens/conversations/character_view.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Game::Windows::Common
{

namespace
{

constexpr const char* NotSupported = "CharacterView: setting the sprite is not supported; use ApplySprite.";

} // namespace

void CharacterView::Describe(Type<CharacterView>& type)
{
    type.Base<OrvelImage>()
        .Property("EmotionsList", &CharacterView::EmotionsList)
        .Method("SetEmotion", &CharacterView::SetEmotion, {""});
}

void CharacterView::ApplySprite(bool showLog)
{
    ReleaseGroup();
    // The name is kept only after a successful load, so ReleaseGroup never gives back a group that
    // this view failed to get. The load comes before the base call, which applies the sprite.
    if (!Group().empty() && PortraitGroups().LoadResource(Group(), this, false, showLog))
    {
        loadedGroup = Group();
    }
    OrvelImage::ApplySprite(showLog);
    SetEmotion({});
}

void CharacterView::ResetSprite()
{
    OrvelImage::ResetSprite();
    SetEmotion({});
    ReleaseGroup();
}

void CharacterView::SetSprite(const std::string&, const std::string&, ResourceSystem::ResourceType, bool)
{
    throw std::logic_error(NotSupported);
}

void CharacterView::SetSprite(LoadedSpritePtr, bool)
{
    throw std::logic_error(NotSupported);
}

void CharacterView::SetEmotion(const std::string& name)
{
    if (IsDefaultEmotion(name))
    {
        // The default emotion is the bare sprite, so it needs no overlay and creates none.
        if (overlay)
        {
            overlay->Hide();
        }
        return;
    }
    const EmotionOffsets emotions = Emotions();
    // The offset points into the local `emotions`, which therefore has to live until Show has been
    // called.
    const Vector2* offset = FindValue(emotions, name);
    if (!offset)
    {
        EngineLog.ErrorFormat("CharacterView: There is no emotion with name {0}!", name);
        return;
    }
    // Created for the first emotion that needs it, then reused.
    if (!overlay)
    {
        overlay.emplace(*this, false);
    }
    overlay->Show(name, *offset);
}

std::vector<std::string> CharacterView::EmotionsList() const
{
    if (loadedGroup.empty())
    {
        return {};
    }
    std::vector<std::string> names{std::string(DefaultEmotionKey)};
    std::ranges::move(ReadEmotionNames(loadedGroup, Sprite()), std::back_inserter(names));
    return names;
}

void CharacterView::OnDestroy()
{
    if (overlay)
    {
        // The overlay goes before the group is unloaded.
        overlay->Destroy();
    }
    ReleaseGroup();
    OrvelImage::OnDestroy();
}

EmotionOffsets CharacterView::Emotions() const
{
    // If the offsets can't be read, the result is empty, and SetEmotion reports every name except
    // the default as unknown.
    return loadedGroup.empty() ? EmotionOffsets()
                               : ReadEmotionOffsets(loadedGroup, Sprite()).value_or(EmotionOffsets());
}

// Empties loadedGroup first, so a second call, such as OnDestroy after ResetSprite, unloads
// nothing.
void CharacterView::ReleaseGroup()
{
    // At shutdown, every group may have been unloaded already.
    const std::string group = std::exchange(loadedGroup, {});
    if (!group.empty() && PortraitGroups().HasResource(group, this))
    {
        PortraitGroups().UnLoadResource(group, this);
    }
}

} // namespace Game::Windows::Common
