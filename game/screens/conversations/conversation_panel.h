#pragma once

#include "game/screens/conversations/portrait.h"
#include "platform/ui/text/text.h"

#include <memory>

namespace Game::Windows::Common
{

/// One side of a conversation: the speaker's portrait and name, and what is said.
class ConversationPanel final : public UiComponent
{
public:
    static void Describe(Type<ConversationPanel>& type);

    /// Once. The portrait's size in the template becomes its limit; `flip` is for the side that mirrors its portrait.
    void Setup(std::shared_ptr<const EmotionOffsetsCache> emotionOffsets, bool flip);

    Node& Panel() const { return *panel; }
    void SetActive(bool value) { panel->SetActive(value); }
    void SetTitle(const std::string& value) { title->SetText(value); }
    void SetText(const std::string& value);
    void SetPhoneIconVisible(bool value) { phoneIcon->SetActive(value); }
    void SetZoomIconVisible(bool value) { zoomIcon->SetActive(value); }

    /// The group must be loaded. A portrait is shrunk to fit, but never enlarged.
    void SetSprite(const std::string& speaker, const std::string& group);
    void ResetSprite() { charImage->ResetSprite(); }
    /// The portrait's group; empty when it shows none.
    const std::string& PortraitGroup() const { return charImage->Group(); }
    /// An unknown emotion is logged, and shows as the default one.
    void SetEmotionSprite(const std::string& emotion, const std::string& group);

    void UpdateTextMesh(int visibleCharacters) { text->SetVisibleCharacters(visibleCharacters); }
    /// Without markup.
    int TextCharactersCount() const { return text->CharacterCount(); }

private:
    Ref<Node> panel;
    Ref<Text> title;
    Ref<Text> text;
    Ref<OrvelEngine::UI::OrvelImage> charImage;
    Ref<Node> phoneIcon;
    Ref<Node> zoomIcon;

    Vector2 defaultSize;
    std::optional<EmotionOverlay> overlay;
    std::shared_ptr<const EmotionOffsetsCache> offsetsCache;
};

} // namespace Game::Windows::Common
