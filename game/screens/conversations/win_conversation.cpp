/*
 * Plays a conversation phrase by phrase on two panels, typing out the text and moving on at each
 * click. SetConversation starts the first phrase, and OnPointerClick either completes the typing
 * or goes to the next one; both show a phrase through SetCurPhrase. textState runs from Typing to
 * HintPending to Idle, and OnUpdate drives it with one timer that restarts at each stage. Pictures
 * of the next phrase are fetched while the current one is read, and Prepare does the same for an
 * opening before its window exists. OnClose gives back what the window loaded.
 */
#include "game/screens/conversations/win_conversation.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/orvel_time.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/economy/constants.h"
#include "game/screens/areas/i_area_manager.h"
#include "game/screens/conversations/phrase_tags.h"
#include "game/ui/items/merge_item_view.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/objects/frame.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/layout/fitters.h"

#include <algorithm>

namespace Game::Windows
{

namespace
{

const ConsoleLogger Logger("WinConversation");

constexpr std::string_view SpeakerPrefix = "SPEAKER";
constexpr std::string_view PlacesGroup = "places:";
constexpr std::string_view ClickSound = "preload:menu_click";
constexpr float HintPulseTime = 3;

std::shared_ptr<ResourceSystem::LoadedSprite> SpriteOf(const ResourceSystem::ImageLoadHelper& picture)
{
    const auto resource = picture.ResKey().empty() ? nullptr : picture.ResManager().GetResource(picture.ResKey());
    return resource ? resource->GetLoadedSprite() : nullptr;
}

// Empty when there is no area manager or no current area; a "SPEAKER" placeholder then resolves to
// an empty name.
std::vector<std::string> AreaCharacters()
{
    const auto* areas = Container::TryGet<MergeGames::MergeGame::IAreaManager>();
    const auto* area = areas ? areas->CurrentArea() : nullptr;
    return area ? area->Characters : std::vector<std::string>();
}

/// "SPEAKER2" stands for the second of `characters`.
std::string SpeakerName(const std::string& speaker, const std::vector<std::string>& characters, bool logErrors)
{
    if (!Strings::StartsWithIgnoreCase(speaker, SpeakerPrefix))
    {
        return speaker;
    }
    // With the characters "fox" and "owl", "SPEAKER2" leaves "2" and gives entry 1, "owl".
    // "SPEAKER5" is out of range and falls through to "fox", the first.
    const std::string rest = speaker.substr(SpeakerPrefix.size());
    const std::optional<int> number = Strings::ParseInt(rest);
    if (!number)
    {
        if (logErrors)
        {
            Logger.ErrorFormat("Invalid speaker index ({0})!", rest);
        }
    }
    else if (*number < 1 || *number > std::ssize(characters))
    {
        if (logErrors)
        {
            Logger.ErrorFormat("Speaker index out of range! ({0})", *number);
        }
    }
    else
    {
        return characters[static_cast<std::size_t>(*number - 1)];
    }
    return characters.empty() ? std::string() : characters.front();
}

/// What the phrase at `index` loads, if it is not held already.
PhrasePictures PicturesOf(const Conversation& conversation, int index)
{
    // The index after the last phrase is a normal input here; the empty result makes Fetch let go
    // of what it holds.
    if (index < 0 || index >= conversation.Count())
    {
        return {};
    }
    const Conversation::Phrase phrase = conversation.GetPhrase(index);
    // Errors are left out, because SetCurPhrase parses the same phrase again when it is shown and
    // reports them then.
    const std::string place = ParseTags(phrase.Key, phrase.Text, false).attributes.placeName;
    const std::string speaker = SpeakerName(phrase.CharName, AreaCharacters(), false);
    return {place.empty() ? std::string() : std::string(PlacesGroup) + place,
            speaker.empty() ? std::string() : std::string(Common::PortraitGroupPrefix) + speaker};
}

/// The conversation whose opening is being decoded, or held decoded, for the window that will play it.
struct PreparedOpening
{
    std::string dialogName;
    // Weak, because the routine behind `hold` is the owner: once that is gone, IsPreparing finds
    // nothing to wait for.
    std::weak_ptr<const PicturesAhead> pictures;
    RoutineHandle hold;

    void Release()
    {
        hold.Stop();
        *this = {};
    }
};

PreparedOpening& Prepared()
{
    // One for the whole program, so preparing another conversation replaces the one before.
    static PreparedOpening prepared;
    return prepared;
}

/// Holds the pictures until it is stopped.
Routine<> Hold(std::shared_ptr<const PicturesAhead> /*pictures*/)
{
    // Nothing completes this, so the coroutine stays suspended. Its frame owns the unnamed
    // parameter, and stopping the routine is what lets the pictures go.
    co_await Completion<>();
}

/// Takes a node from `scale` to its full size.
Tween ScaleFrom(Node& node, float scale, float seconds, Ease ease)
{
    // Set at once, so that the node is not seen at full size before the tween's first step.
    node.SetLocalScale({scale, scale, 1});
    return Tween::Scale(&node, 1, seconds).Ease(ease);
}

} // namespace

void WinConversation::ListDrawingStates()
{
    using Platform::MaskAction;
    using Platform::RendererWarmUp;
    using Platform::WarmUpTexture;
    // The frame's shape, from the large atlas, enters and leaves the mask dropping what is less than half opaque; the
    // picture, of neither side a power of two, is opaque inside it, and blended as the window fades.
    const std::shared_ptr<const Platform::Material> ui = Platform::Material::BuiltIn("UI");
    const WarmUpTexture atlas{.widthIsPowerOfTwo = true, .heightIsPowerOfTwo = true};
    RendererWarmUp::Add({.material = ui, .texture = atlas, .maskAction = MaskAction::Enter});
    RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{}, .blend = false, .maskDepth = 1});
    RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{}, .maskDepth = 1});
    RendererWarmUp::Add({.material = ui, .texture = atlas, .maskAction = MaskAction::Leave, .maskDepth = 1});
}

void WinConversation::Describe(Type<WinConversation>& type)
{
    using Self = WinConversation;
    type.Base<WindowAbstract>()
        .Field("panels", &Self::panels)
        .Field("tapToContinueText", &Self::tapToContinueText)
        .Field("revealCharTime", &Self::revealCharTime)
        .Field("tapTextDelay", &Self::tapTextDelay)
        .Field("talkLikeTeam", &Self::talkLikeTeam)
        .Field("placePanel", &Self::placePanel)
        .Field("placeImage", &Self::placeImage)
        .Field("placeAspectRatioFitter", &Self::placeAspectRatioFitter)
        .Field("imageAnimMaxScale", &Self::imageAnimMaxScale)
        .Field("imageAnimTime", &Self::imageAnimTime)
        .Field("panelAnimMinScale", &Self::panelAnimMinScale)
        .Field("panelAnimTime", &Self::panelAnimTime)
        .Field("mgItemView", &Self::mgItemView)
        .Field("mgItemDesc", &Self::mgItemDesc)
        .StaticMethod("Prepare", &Self::Prepare)
        .StaticProperty("IsPreparing", &Self::IsPreparing)
        .Method("SetConversation", &Self::SetConversation)
        .Method("SwitchPanel", &Self::SwitchPanel);
}

void WinConversation::Prepare(const Component* host, const std::shared_ptr<Conversation>& value)
{
    PreparedOpening& prepared = Prepared();
    // Asking again for the opening that is already held changes nothing, so repeated calls don't
    // restart its decoding. If the hold has ended, the same conversation is prepared anew.
    if (!value || !host || (prepared.hold.IsRunning() && prepared.dialogName == value->DialogName()))
    {
        return;
    }
    prepared.Release();
    auto pictures = std::make_shared<PicturesAhead>();
    pictures->Fetch(PicturesOf(*value, 0));
    prepared.dialogName = value->DialogName();
    // Taken before the next statement moves the pointer into Hold and leaves `pictures` empty.
    prepared.pictures = pictures;
    prepared.hold = StartRoutine(host, Hold(std::move(pictures)));
}

bool WinConversation::IsPreparing()
{
    // False both when nothing is prepared and when the decoding is over, so waiting on it can't
    // hang on a conversation that was not prepared.
    const auto pictures = Prepared().pictures.lock();
    return pictures && pictures->IsLoading();
}

void WinConversation::Initialize(const WindowArgs& args)
{
    mgItemDesc->SetText(args[1].ToString());
    // Both panels share one offsets cache, which LoadResource fills later. Only the second panel
    // mirrors its portrait.
    panels.at(0)->Setup(emotionOffsets, false);
    panels.at(1)->Setup(emotionOffsets, true);
    placePicture.emplace(this);
    itemPicture.emplace(this, false, args[0].ToString());
    ShowPanel(0);
    HideHint();
}

void WinConversation::SetConversation(std::shared_ptr<Conversation> value, PhraseCallback onPhrase)
{
    if (!value || value->Count() == 0)
    {
        Logger.Error("Attempt to set empty conversation!");
        Close();
        return;
    }
    conversation = std::move(value);
    // Rewinds a conversation that was played before, so that SetCurPhrase below finds the first
    // phrase.
    conversation->Reset();
    hasSecondaryCharacters = false;
    // Stops at the first speaker who is not one of the area's characters; ChangesSide needs only
    // to know whether there is one.
    for (int index = 0; index < conversation->Count() && !hasSecondaryCharacters; ++index)
    {
        hasSecondaryCharacters = !IsMainCharacter(GetCharName(conversation->GetPhrase(index).CharName));
    }

    // With no previous speaker ChangesSide answers false, so the first one appears on panel 0,
    // which is shown below.
    prevCharName.clear();
    phraseCallback = std::move(onPhrase);
    HideHint();
    ShowPanel(0);
    // A picture that is still being decoded is finished at once as the window loads it.
    SetCurPhrase();
    // The window now holds what the opening needs.
    if (Prepared().dialogName == conversation->DialogName())
    {
        // Not before SetCurPhrase: letting go earlier could unload the pictures just before the
        // window asks for them.
        Prepared().Release();
    }

    const auto item = SpriteOf(*itemPicture);
    mgItemView->SetSprite(item);
    mgItemDesc->GetNode().SetActive(item != nullptr);
    // Taken after the first phrase has been loaded, so that loading does not count as viewing
    // time.
    startTime = Utils::UtcUnixTimeAsLong();
}

void WinConversation::OnPointerClick(PointerEvent& /*event*/)
{
    // Clicks during the panel's pop are dropped, so a quick double click can't skip a phrase that
    // is still appearing.
    if (!conversation || IsClosing() || panelPop.IsActive())
    {
        return;
    }
    Audio::SoundPlayer::PlayOnce(ClickSound);
    // The first click on a phrase being typed only completes it; it takes another to move on.
    if (textState == TextState::Typing)
    {
        FinishTypeWriter();
        return;
    }
    HideHint();
    if (conversation->NextPhrase())
    {
        SetCurPhrase();
        return;
    }
    ReportViewing();
    Close();
}

void WinConversation::OnUpdate()
{
    WindowAbstract::OnUpdate();
    // Once the window and the phrase's panel are still, while the phrase is read.
    if (nextPicturesDue && !IsOpening() && !panelPop.IsActive())
    {
        // Cleared first, so that there is one fetch for each phrase shown and not one for each
        // frame.
        nextPicturesDue = false;
        FetchNextPictures();
    }
    timer += Time::DeltaTime();
    if (textState == TextState::Typing)
    {
        // With 0.25 per character and the timer at 1.5, 6 characters are visible. StartTypeWriter
        // does not enter Typing for a time of zero or less, so this never divides by zero.
        const float revealed = timer / revealCharTime;
        if (revealed >= static_cast<float>(totalCharacters))
        {
            FinishTypeWriter();
        }
        else
        {
            CurPanel().UpdateTextMesh(static_cast<int>(revealed));
        }
    }
    else if (textState == TextState::HintPending && timer >= tapTextDelay)
    {
        // Also sets the state to Idle, without which this branch would start a new pulse on every
        // frame.
        HideHint();
        hintPulse = Tween::Value(this, 0.0f, 1.0f, HintPulseTime, {this, &WinConversation::SetHintAlpha})
                        .Ease(Ease::InOutSine)
                        .PingPong();
    }
}

void WinConversation::OnClose(bool forced)
{
    HideHint();
    // Cleared along with the fetch, or a later OnUpdate could start loading again for a window
    // that is closing.
    nextPicturesDue = false;
    nextPictures.Fetch({});
    // The map is emptied before the loop, so a second call finds no group to unload twice. Groups
    // stored as false were never loaded and are passed over.
    for (const auto& [group, loaded] : std::exchange(portraitGroups, {}))
    {
        if (loaded)
        {
            Common::PortraitGroups().UnLoadResource(group, this);
        }
    }
    placePicture->Unload();
    itemPicture->Unload();
    mgItemView->SetSprite(nullptr);
    placeZoom.Cancel();
    panelPop.Cancel();
    WindowAbstract::OnClose(forced);
}

std::string WinConversation::GetCharName(const std::string& speaker) const
{
    return SpeakerName(speaker, AreaCharacters(), true);
}

bool WinConversation::IsMainCharacter(const std::string& name) const
{
    return std::ranges::any_of(AreaCharacters(),
                               [&](const std::string& main) { return Strings::EqualsIgnoreCase(main, name); });
}

void WinConversation::ShowPanel(std::size_t index)
{
    panelIndex = index;
    panels.at(index)->SetActive(true);
    // The other panel is 1 - index, so the index has to be 0 or 1.
    panels.at(1 - index)->SetActive(false);
}

void WinConversation::SetCurPhrase()
{
    // There has to be a current phrase, or value() throws. SetConversation ensures it by refusing
    // an empty conversation and rewinding, OnPointerClick by going on only when NextPhrase
    // succeeds.
    const Conversation::Phrase phrase = conversation->CurrentPhrase().value();
    phraseCallback(this, phrase.Key);
    // The callback has the window in hand and may have closed it; loading pictures now would leave
    // them held after OnClose.
    if (IsClosing())
    {
        return;
    }
    const auto [attributes, text] = ParseTags(phrase.Key, phrase.Text);
    ShowPlace(attributes.placeName);
    // A phrase without a speaker leaves the panel, title and portrait of the previous one in
    // place.
    if (const std::string speaker = GetCharName(phrase.CharName); !speaker.empty())
    {
        ShowSpeaker(speaker, attributes.expression);
    }

    // Looked up only now, since ShowSpeaker may have switched the panels.
    Common::ConversationPanel& panel = CurPanel();
    panel.SetPhoneIconVisible(attributes.phone);
    panel.SetZoomIconVisible(attributes.zoom);
    panel.SetText(text);
    // Follows SetText, because it counts the characters of the new text and then hides them.
    StartTypeWriter();
    // A scale of 1 or more turns the pop off, and with it the pause in which clicks are ignored.
    if (panelAnimMinScale < 1)
    {
        panelPop = ScaleFrom(panel.Panel(), panelAnimMinScale, panelAnimTime, Ease::OutBack);
    }
    nextPicturesDue = true;
}

void WinConversation::ShowPlace(const std::string& placeName)
{
    // A phrase that names no place keeps the picture already shown, and one that names the same
    // place does not load it again.
    if (const std::string key = std::string(PlacesGroup) + placeName;
        !placeName.empty() && key != placePicture->ResKey())
    {
        placePicture->Load(key);
    }
    const auto picture = SpriteOf(*placePicture);
    placePanel->SetActive(picture != nullptr);
    placeImage->SetSprite(picture);
    // A kept picture is not zoomed again, whereas naming its place once more does replay the zoom.
    if (!picture || placeName.empty())
    {
        return;
    }
    const Vector2 size = picture->Sprite->Size();
    placeAspectRatioFitter->SetAspectRatio(size.x / size.y);
    if (imageAnimMaxScale > 1)
    {
        // An earlier zoom may still be running, and two tweens would then set the scale of the
        // same node.
        placeZoom.Cancel();
        placeZoom = ScaleFrom(placeImage->GetNode(), imageAnimMaxScale, imageAnimTime, Ease::OutCubic);
    }
}

void WinConversation::ShowSpeaker(const std::string& speaker, const std::string& expression)
{
    // Decided while prevCharName still holds the previous speaker; the assignment below would make
    // the two equal.
    if (ChangesSide(speaker))
    {
        SwitchPanel();
    }
    prevCharName = speaker;

    Common::ConversationPanel& panel = CurPanel();
    panel.SetTitle(LocaleManager::Instance()->GetString(Constants::ConversationLocaleResGroup, speaker));
    const std::string group = std::string(Common::PortraitGroupPrefix) + speaker;
    // Comes before the sprite, which needs its group loaded, and before the emotion, whose offsets
    // it puts in the cache.
    if (LoadResource(group, speaker))
    {
        panel.SetSprite(speaker, group);
    }
    else
    {
        panel.ResetSprite();
    }
    panel.SetEmotionSprite(expression, group);
    // Last, because the panels' current portraits decide what may go; any earlier, the new
    // speaker's group would count as hidden.
    ReleaseHiddenPortraits();
}

void WinConversation::ReleaseHiddenPortraits()
{
    for (auto entry = portraitGroups.begin(); entry != portraitGroups.end();)
    {
        const auto& [group, loaded] = *entry;
        // The hidden panel counts as well, so two speakers who take turns on opposite sides keep
        // both groups loaded.
        const bool shown = std::ranges::any_of(panels, [&group](const Ref<Common::ConversationPanel>& panel) {
            return Strings::EqualsIgnoreCase(panel->PortraitGroup(), group);
        });
        // A group that could not be loaded holds nothing, and stays known so that it is not reported again.
        if (shown || !loaded)
        {
            ++entry;
            continue;
        }
        // `group` refers to the key inside the map entry, so it has to be used before the entry is
        // erased.
        Common::PortraitGroups().UnLoadResource(group, this);
        entry = portraitGroups.erase(entry);
    }
}

void WinConversation::FetchNextPictures()
{
    PhrasePictures next = conversation ? PicturesOf(*conversation, conversation->PhraseIndex() + 1) : PhrasePictures();
    if (Strings::EqualsIgnoreCase(next.placeKey, placePicture->ResKey()))
    {
        next.placeKey.clear();
    }
    // Covers groups that failed to load too, which are not tried again.
    if (portraitGroups.contains(next.portraitGroup))
    {
        next.portraitGroup.clear();
    }
    // Runs even with both keys empty, to drop the previous fetch. The phrase it was for is on
    // screen by now, and the window holds those pictures itself.
    nextPictures.Fetch(next);
}

bool WinConversation::ChangesSide(const std::string& speaker) const
{
    if (prevCharName.empty() || speaker == prevCharName)
    {
        return false;
    }
    // Normally each new speaker changes sides. When the team talks together and a secondary
    // character takes part, only crossing between the two camps does: with "fox" and "owl" as main
    // characters and "cat" not, fox to owl stays and owl to cat switches.
    return !(talkLikeTeam && hasSecondaryCharacters) || IsMainCharacter(speaker) != IsMainCharacter(prevCharName);
}

bool WinConversation::LoadResource(const std::string& group, const std::string& speaker)
{
    // Failures are remembered as well, so a missing group is logged once and not looked for at
    // every phrase.
    if (const bool* loaded = FindValue(portraitGroups, group))
    {
        return *loaded;
    }
    const bool loaded = Common::PortraitGroups().LoadResource(group, this);
    portraitGroups[group] = loaded;
    // A group that loads but has no usable layout is logged too, yet still returns true: its
    // portrait is shown without emotions.
    if (auto offsets = loaded ? Common::ReadEmotionOffsets(group, speaker) : std::nullopt)
    {
        (*emotionOffsets)[group] = std::move(*offsets);
    }
    else
    {
        Logger.ErrorFormat("Couldn't get 'GraphResource' class for '{0}' group!", group);
    }
    return loaded;
}

void WinConversation::StartTypeWriter()
{
    // A reveal time of zero or less shows the whole text at once and goes straight to waiting for
    // the hint.
    if (revealCharTime <= 0)
    {
        FinishTypeWriter();
        return;
    }
    textState = TextState::Typing;
    timer = 0;
    totalCharacters = CurPanel().TextCharactersCount();
    CurPanel().UpdateTextMesh(0);
}

void WinConversation::FinishTypeWriter()
{
    CurPanel().UpdateTextMesh(Text::AllCharacters);
    textState = TextState::HintPending;
    // Restarted so that tapTextDelay is counted from the moment the whole text is visible.
    timer = 0;
}

void WinConversation::SetHintAlpha(float alpha)
{
    tapToContinueText->SetColor(tapToContinueText->GetColor().WithAlpha(alpha));
}

void WinConversation::HideHint()
{
    // Ends typing as well, so a caller that starts a phrase has to call this before
    // StartTypeWriter and not after.
    textState = TextState::Idle;
    // Cancelled before the alpha is cleared, or the pulse's next step would make the hint visible
    // again.
    hintPulse.Cancel();
    SetHintAlpha(0);
}

void WinConversation::ReportViewing() const
{
    const std::int64_t viewTime = Utils::UtcUnixTimeAsLong() - startTime;
    // A viewing with no measurable length, or a negative one after the clock was set back, is not
    // reported.
    if (auto* analytics = viewTime > 0 ? Container::TryGet<Game::Analytics::IGameAnalyticsManager>() : nullptr)
    {
        analytics->Send(Game::Analytics::AnalyticsEvent("pers_dialog")
                            .AddAttribute("dialog_id", conversation->DialogName())
                            .AddMetric("number_of_phrases", conversation->Count())
                            .AddMetric("view_time", static_cast<double>(viewTime)));
    }
}

} // namespace Game::Windows
