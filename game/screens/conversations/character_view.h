#pragma once

#include "game/screens/conversations/portrait.h"

#include <vector>

namespace Game::Windows::Common
{

/// A portrait with emotions, for any screen. Its template names the sprite and the group, which it loads by itself.
class CharacterView final : public OrvelEngine::UI::OrvelImage
{
public:
    static void Describe(Type<CharacterView>& type);

    void ApplySprite(bool showLog = true) override;
    void ResetSprite() override;
    /// Both throw std::logic_error: the sprite comes from the template.
    void SetSprite(const std::string& name, const std::string& group, ResourceSystem::ResourceType type,
                   bool showLog = true) override;
    void SetSprite(LoadedSpritePtr sprite, bool showLog = true) override;

    /// An unknown emotion is logged, and changes nothing.
    void SetEmotion(const std::string& name);
    /// "default" and the group's emotions; empty while no group is loaded.
    std::vector<std::string> EmotionsList() const;

protected:
    void OnDestroy() override;

private:
    EmotionOffsets Emotions() const;
    void ReleaseGroup();

    std::string loadedGroup;
    std::optional<EmotionOverlay> overlay;
};

} // namespace Game::Windows::Common
