/*
 * Fills one side's panel with a speaker's portrait, emotion and words. Setup stores the shared
 * offsets and the portrait's size limit that later calls read, so it comes before SetSprite and
 * SetEmotionSprite. The emotion is an overlay on the portrait, which therefore has to be set
 * first.
 */
#include "game/screens/conversations/conversation_panel.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::Windows::Common
{

void ConversationPanel::Describe(Type<ConversationPanel>& type)
{
    using Self = ConversationPanel;
    type.Base<UiComponent>()
        .Field("panel", &Self::panel)
        .Field("title", &Self::title)
        .Field("text", &Self::text)
        .Field("charImage", &Self::charImage)
        .Field("phoneIcon", &Self::phoneIcon)
        .Field("zoomIcon", &Self::zoomIcon);
}

void ConversationPanel::Setup(std::shared_ptr<const EmotionOffsetsCache> emotionOffsets, bool flip)
{
    offsetsCache = std::move(emotionOffsets);
    // Read before the first SetSprite, which overwrites this same size.
    defaultSize = charImage->GetImage().GetRectTransform().SizeDelta();
    overlay.emplace(*charImage, flip);
}

void ConversationPanel::SetText(const std::string& value)
{
    text->SetText(value);
    text->SetVisibleCharacters(Text::AllCharacters);
}

void ConversationPanel::SetSprite(const std::string& speaker, const std::string& group)
{
    charImage->SetSprite(speaker, group, ResourceSystem::ResourceType::UISprite);
    if (const std::optional<Vector2> size = SpriteSizeOf(*charImage))
    {
        // With a limit of 300x400, a 600x400 sprite gets min(1, 0.5, 1) = 0.5 and is shown at
        // 300x200.
        const float scale = std::min({1.0f, defaultSize.x / size->x, defaultSize.y / size->y});
        charImage->GetImage().GetRectTransform().SetSizeDelta(*size * scale);
    }
}

void ConversationPanel::SetEmotionSprite(const std::string& emotion, const std::string& group)
{
    // Hidden first, so that a default or unknown emotion leaves the bare portrait.
    overlay->Hide();
    if (IsDefaultEmotion(emotion))
    {
        return;
    }
    const EmotionOffsets* offsets = FindValue(*offsetsCache, group);
    if (const Vector2* offset = offsets ? FindValue(*offsets, emotion) : nullptr)
    {
        overlay->Show(emotion, *offset);
    }
    else
    {
        ConsoleLogger(typeid(*this)).ErrorFormat("Group '{0}' has no emotion '{1}'!", group, emotion);
    }
}

} // namespace Game::Windows::Common
