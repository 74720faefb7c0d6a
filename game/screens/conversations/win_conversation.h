#pragma once

#include "engine/resources/graphics/image_load_helper.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/screens/conversations/conversation.h"
#include "game/screens/conversations/conversation_panel.h"
#include "game/screens/conversations/pictures_ahead.h"
#include "platform/tweens/tween.h"

#include <cstdint>

namespace Platform
{
class AspectFitter;
}

namespace Game::Windows
{

namespace Common
{
class MergeItemView;
}

/// Plays a conversation, a phrase for each tap, on two panels that take turns. It is opened with the sprite key and
/// the description of a merge item to show beside it, which may both be empty, and is then given the conversation.
class WinConversation final : public WindowAbstract, public IPointerClickHandler
{
public:
    /// Hears the key of each phrase, before it is shown.
    using PhraseCallback = Callback<void(WinConversation* window, const std::string& key)>;

    static void Describe(Type<WinConversation>& type);

    /// Lists for the renderer's warm-up what the window is the first to draw: its place picture inside its frame's
    /// mask.
    static void ListDrawingStates();

    /// Decodes, over the frames to come, the picture and the portrait that a conversation opens with, and holds them
    /// until a window plays it or `host` goes inactive, so that the window's first frame decodes nothing. Preparing
    /// another conversation lets go of the one before.
    static void Prepare(const Component* host, const std::shared_ptr<Conversation>& value);
    /// Whether what was prepared last is still being decoded.
    static bool IsPreparing();

    /// Plays it from its first phrase. An empty one is an error, and closes the window.
    void SetConversation(std::shared_ptr<Conversation> value, PhraseCallback onPhrase = {});
    void SwitchPanel() { ShowPanel(1 - panelIndex); }

    bool PauseSceneAnimation() const override { return false; }
    void OnPointerClick(PointerEvent& event) override;
    void OnClose(bool forced) override;

    // Set by the template.
    /// The seconds for each character; 0 shows a phrase at once.
    float revealCharTime = 0.01f;
    float tapTextDelay = 1;
    /// Once anyone else takes part, the area's characters share one side.
    bool talkLikeTeam = false;

protected:
    void Initialize(const WindowArgs& args) override;
    void OnUpdate() override;

private:
    enum class TextState
    {
        Idle,
        Typing,
        HintPending,
    };

    /// "SPEAKER2" stands for the second character of the current area.
    std::string GetCharName(const std::string& speaker) const;
    bool IsMainCharacter(const std::string& name) const;

    Common::ConversationPanel& CurPanel() const { return *panels.at(panelIndex); }
    void ShowPanel(std::size_t index);
    void SetCurPhrase();
    void ShowPlace(const std::string& placeName);
    void ShowSpeaker(const std::string& speaker, const std::string& expression);
    bool ChangesSide(const std::string& speaker) const;
    bool LoadResource(const std::string& group, const std::string& speaker);
    /// Lets go of the portraits that neither panel shows. A speaker who comes back is loaded again, as on first
    /// speaking, so that a long conversation holds two portraits rather than all its cast's.
    void ReleaseHiddenPortraits();
    /// Decodes, over the frames in which the phrase on screen is read, what the next one shows that is not held yet.
    void FetchNextPictures();

    void StartTypeWriter();
    void FinishTypeWriter();
    void SetHintAlpha(float alpha);
    void HideHint();
    void ReportViewing() const;

    /// The plain one, then the mirrored one.
    std::vector<Ref<Common::ConversationPanel>> panels;
    Ref<Text> tapToContinueText;
    Ref<Node> placePanel;
    Ref<OrvelEngine::UI::OrvelImage> placeImage;
    Ref<AspectFitter> placeAspectRatioFitter;
    float imageAnimMaxScale = 1;
    float imageAnimTime = 1;
    float panelAnimMinScale = 1;
    float panelAnimTime = 1;
    Ref<Common::MergeItemView> mgItemView;
    Ref<Text> mgItemDesc;

    std::shared_ptr<Conversation> conversation;
    PhraseCallback phraseCallback;
    std::int64_t startTime = 0;

    /// Whether each portrait group that was asked for, and is still held or failed, could be loaded.
    IgnoreCaseMap<bool> portraitGroups;
    std::shared_ptr<Common::EmotionOffsetsCache> emotionOffsets = std::make_shared<Common::EmotionOffsetsCache>();
    std::optional<ResourceSystem::ImageLoadHelper> placePicture;
    std::optional<ResourceSystem::ImageLoadHelper> itemPicture;
    PicturesAhead nextPictures;
    /// Set as a phrase is shown, so that the next one's pictures start to decode once it stands still.
    bool nextPicturesDue = false;

    std::size_t panelIndex = 0;
    std::string prevCharName;
    bool hasSecondaryCharacters = false;

    TextState textState = TextState::Idle;
    float timer = 0;
    int totalCharacters = 0;
    Tween placeZoom;
    Tween panelPop;
    Tween hintPulse;
};

} // namespace Game::Windows
