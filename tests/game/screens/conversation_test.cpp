/*
 * Follows a dialogue from its strings to the screen: keys become an ordered Conversation, tags are
 * split from the text, and WinConversation plays the phrases as the player taps. The window tests
 * run in a started game and watch the portrait groups and place sprites to see when pictures are
 * loaded, decoded and let go. Further tests cover a character view on its own and the progress
 * that the conversation controller stores. The last one plays the real story in two languages
 * through the same window.
 */
#include "game/screens/conversations/conversation.h"

#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/screens/conversations/character_view.h"
#include "game/screens/conversations/conversation_controller.h"
#include "game/screens/conversations/phrase_tags.h"
#include "game/screens/conversations/win_conversation.h"
#include "platform/input/input.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_provider.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{
using MergeGames::MergeGame::IConversationController;
using OrvelEngine::UI::OrvelImage;
using testing::ElementsAre;
using Testing::ExpectError;

/// The dialogue "d" of a strings file.
std::shared_ptr<Conversation> Dialogue(const std::string& strings)
{
    // The loader ignores the path it is given and hands back the test's text, so the path serves
    // to name the group "phrases".
    LocaleManager locale("en-US", [&](const std::string&) { return strings; });
    locale.LoadStrings("Assets/GameData/phrases");
    return std::make_shared<Conversation>("d", locale.GetGroup("phrases"));
}

TEST(Conversation, TakesOnlyItsOwnKeysInTheOrderOfTheFile)
{
    // A key needs the dialogue's name, a number and a speaker without underscores. Case does not
    // matter, so D_10_bob counts. The order is that of the lines, 2, 10, 1, and not that of the
    // numbers.
    const auto conversation = Dialogue("d_2_anna = a\nd_x_anna = no\nD_10_bob = b\nd_1_ = no\nd_1_big_bob = no\n"
                                       "old_3_anna = no\nd_1_anna = c");
    std::vector<std::string> played;
    // The first phrase is current from the start, so it is recorded before the first step.
    do
    {
        played.push_back(conversation->CurrentPhrase()->CharName + ":" + conversation->CurrentPhrase()->Text);
    } while (conversation->NextPhrase());

    EXPECT_THAT(played, ElementsAre("anna:a", "bob:b", "anna:c"));
    EXPECT_FALSE(conversation->CurrentPhrase());
    // Running past the end leaves no current phrase, but stepping back from there still works.
    // After a reset there is nothing before the first phrase.
    EXPECT_TRUE(conversation->PrevPhrase());
    conversation->Reset();
    EXPECT_FALSE(conversation->PrevPhrase());
    // "old_3_anna" contains "ld_3_anna", so this fails if a key is matched from its middle.
    EXPECT_FALSE(Conversation::IsConversationExist("ld", *conversation->Locale()));
}

TEST(Conversation, SplitsTheTagBlockFromTheText)
{
    // Names and values are lowered in case, empty items are skipped and one space after the block
    // is dropped, so two spaces leave one. An unknown tag such as <b> is removed without an error,
    // while "<3 you" and "<>" are no blocks and stay in the text.
    const std::tuple<const char*, PhraseAttributes, const char*> cases[] = {
        {"<expression=Happy,zoom> Hi", {.expression = "happy", .zoom = true}, "Hi"},
        {"<IMAGE=Pier,,phone, zoom>  Hi", {.placeName = "pier", .phone = true}, " Hi"},
        {"<zoom>", {.zoom = true}, ""},
        {"<b>Hi</b>", {}, "Hi</b>"},
        {"<3 you", {}, "<3 you"},
        {"<>", {}, "<>"},
        {"<expression,image=a=b> Hi", {}, "Hi"},
    };
    // A tag that lacks its value, or has two, is logged and leaves its attribute unset.
    ExpectError(R"(Incorrect tag "expression" in phrase "key")");
    ExpectError(R"(Incorrect tag "image" in phrase "key")");
    for (const auto& [source, attributes, text] : cases)
    {
        const TaggedPhrase parsed = ParseTags("key", source);
        EXPECT_EQ(parsed.attributes, attributes) << source;
        EXPECT_EQ(parsed.text, text) << source;
    }
}

/// In the first area, whose characters are Poppy and Rose.
class ConversationTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        StartGame();
        // The recorder can be added only after the game has started, when the analytics manager is
        // in the container.
        Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(recorded);
    }

    void Open()
    {
        window = Container::Get<IWindowsManager>()->OpenWindow<WinConversation>();
        // With no time per character the text is complete at once, and a single tap moves to the
        // next phrase.
        window->revealCharTime = 0;
        Wait(0.2);
    }

    void Play(const std::string& strings)
    {
        Open();
        window->SetConversation(Dialogue(strings));
    }

    /// Once the panel has stopped moving.
    void Tap()
    {
        Wait(0.25);
        Input::PressFinger(0, window->GetRectTransform().ScreenBounds().Center());
        // The press and the release need a frame each, so that the game sees both.
        StepFrames();
        Input::ReleaseFinger(0);
        StepFrames();
    }

    // The panel is looked up anew on each call because the speaker may change sides. A reference
    // taken before such a tap belongs to the other panel.
    Node& Panel() const { return window->GetComponentInChildren<Common::ConversationPanel>()->GetNode(); }
    Text& Speech() const { return *Panel().FindDescendant("Speech")->GetComponent<Text>(); }
    OrvelImage& ImageOf(std::string_view name) const
    {
        return *Panel().FindDescendant(name)->GetComponent<OrvelImage>();
    }

    /// "Left poppy" for each phrase.
    std::vector<std::string> SpeakersToTheEnd()
    {
        std::vector<std::string> speakers;
        // The speaker is noted before the tap that leaves the phrase. The limit of ten ends the
        // loop if the window fails to close.
        for (; !window->IsClosing() && speakers.size() < 10; Tap())
        {
            speakers.push_back(Panel().Name() + " " + ImageOf("Portrait").Sprite());
        }
        return speakers;
    }

    Ref<WinConversation> window;
    std::shared_ptr<Testing::RecordingProvider> recorded = std::make_shared<Testing::RecordingProvider>();
};

TEST_F(ConversationTest, SpeakersTakeTurnsOrKeepToTheirTeamsSide)
{
    // "SPEAKER2" stands for the area's second character, Rose. The side changes with the speaker,
    // so Theo's two phrases stay on the left and Poppy comes back on the right.
    const std::string mixed = "d_1_poppy = a\nd_2_SPEAKER2 = b\nd_3_theo = c\nd_4_theo = d\nd_5_poppy = e";
    Play(mixed);
    EXPECT_THAT(SpeakersToTheEnd(), ElementsAre("Left poppy", "Right rose", "Left theo", "Left theo", "Right poppy"));

    Open();
    // As a team, the area's own characters keep to the left and Theo, an outsider, to the right.
    // This is set before the conversation, which shows its first phrase at once.
    window->talkLikeTeam = true;
    window->SetConversation(Dialogue(mixed));
    EXPECT_THAT(SpeakersToTheEnd(), ElementsAre("Left poppy", "Left rose", "Right theo", "Right theo", "Left poppy"));

    // With no outsider among the speakers the team would leave one side empty, so they take turns
    // as usual.
    Open();
    window->talkLikeTeam = true;
    window->SetConversation(Dialogue("d_1_poppy = a\nd_2_rose = b"));
    EXPECT_THAT(SpeakersToTheEnd(), ElementsAre("Left poppy", "Right rose"));
}

TEST_F(ConversationTest, ATapFirstCompletesTheTextAndOnlyAReadConversationIsReported)
{
    Open();
    window->revealCharTime = 0.1f;
    window->SetConversation(Dialogue("d_1_poppy = A phrase that takes a while"));
    // At 0.1 seconds a character, 1.05 seconds show ten. The extra half step keeps the check away
    // from the moment when a character appears.
    Wait(1.05);
    EXPECT_EQ(Speech().VisibleCharacters(), 10);
    Tap();
    EXPECT_EQ(Speech().VisibleCharacters(), Text::AllCharacters);
    EXPECT_FALSE(window->IsClosing());
    Tap();
    EXPECT_TRUE(window->IsClosing());
    ASSERT_EQ(recorded->names.back(), "pers_dialog");
    EXPECT_EQ(*FindValue(recorded->events.back().Attributes(), "dialog_id"), "d");
    EXPECT_EQ(*FindValue(recorded->events.back().Metrics(), "number_of_phrases"), 1);

    // This one is closed by code with its phrase still on screen, so the count of reports stays at
    // one.
    Play("d_1_poppy = Skipped");
    Wait(2);
    window->Close();
    Wait(1);
    EXPECT_EQ(std::ranges::count(recorded->names, "pers_dialog"), 1);
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_poppy"));
}

TEST_F(ConversationTest, OnlyThePortraitsThatThePanelsShowStayLoadedAndAReturningSpeakerIsShownAgain)
{
    Play("d_1_poppy = a\nd_2_rose = b\nd_3_theo = c\nd_4_rose = d\nd_5_poppy = e");
    EXPECT_TRUE(Common::PortraitGroups().HasResource("portrait_poppy"));
    Tap();
    Tap();
    // Theo has taken Poppy's panel, and Rose keeps the other and speaks next.
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_poppy"));
    EXPECT_TRUE(Common::PortraitGroups().HasResource("portrait_theo"));
    // Rose speaks from the right panel she kept, then Poppy takes the left one back from Theo,
    // whose group is dropped in turn.
    Tap();
    Tap();
    EXPECT_EQ(Panel().Name() + " " + ImageOf("Portrait").Sprite(), "Left poppy");
    EXPECT_NE(ImageOf("Portrait").GetLoadedSprite(), nullptr);
    EXPECT_TRUE(Common::PortraitGroups().HasResource("portrait_poppy"));
    EXPECT_TRUE(Common::PortraitGroups().HasResource("portrait_rose"));
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_theo"));
}

TEST_F(ConversationTest, APictureStaysButAnEmotionLastsOnePhraseAndIsMirroredWithItsPortrait)
{
    Play("d_1_poppy = <expression=sad>\nd_2_rose = <image=garden_after,expression=sad>\nd_3_rose = c");
    const Node& place = *window->GetNode().FindDescendant("Place");
    EXPECT_FALSE(place.ActiveSelf());
    // The corner is copied now, because after the tap ImageOf finds the emotion of the right
    // panel. Mirroring turns a left edge at x into a right edge at 1 - x, for example 0.2 into
    // 0.8, and leaves the height alone.
    const Vector2 plainCorner = ImageOf("emotion").GetImage().GetRectTransform().AnchorMin();
    Tap();
    const RectTransform& mirrored = ImageOf("emotion").GetImage().GetRectTransform();
    EXPECT_FLOAT_EQ(mirrored.AnchorMax().x, 1 - plainCorner.x);
    EXPECT_FLOAT_EQ(mirrored.AnchorMin().y, plainCorner.y);
    Tap();
    // The third phrase is Rose's too, so the panel and this reference are still the current ones.
    // The emotion was for one phrase, while the picture stays.
    EXPECT_FALSE(mirrored.GetNode().ActiveSelf());
    EXPECT_TRUE(place.ActiveSelf());
}

/// Whether a sprite of the group is decoded and ready to be drawn.
bool IsDecoded(const std::string& group, const std::string& sprite)
{
    // A group can be held before its sprite is decoded, so this asks for more than HasResource
    // does. A group that is not held gives false.
    const auto resource =
        Common::PortraitGroups().HasResource(group) ? Common::PortraitGroups().GetResource(group) : nullptr;
    return resource && resource->TryGetLoadedSprite(sprite) != nullptr;
}

bool HoldsPlace(const std::string& key)
{
    // Keys join the group and the sprite with a colon, as in "places:garden_after".
    const auto keys = ResourceSystem::ResManagerProvider::Get<ResourceSystem::IGraphSpriteResource>()->GetLoadedKeys();
    return std::ranges::find(keys, key) != keys.end();
}

TEST_F(ConversationTest, APreparedOpeningIsDecodedBeforeTheWindowAndHeldOnlyUntilItPlaysOrItsHostGoes)
{
    const std::string strings = "d_1_poppy = <image=garden_after> a\nd_2_rose = b";
    Node& host = Node::Create("Board");
    auto& hostComponent = host.AddComponent<RectTransform>();
    WinConversation::Prepare(&hostComponent, Dialogue(strings));
    EXPECT_TRUE(WinConversation::IsPreparing());
    // Decoding takes several frames. The limit of 30 turns a preparation that hangs into a failed
    // check instead of an endless loop.
    for (int frame = 0; frame < 30 && WinConversation::IsPreparing(); ++frame)
    {
        StepFrames();
    }
    EXPECT_FALSE(WinConversation::IsPreparing());
    EXPECT_TRUE(IsDecoded("portrait_poppy", "poppy"));
    EXPECT_TRUE(HoldsPlace("places:garden_after"));
    // Preparing covers the opening phrase, so Rose, who speaks second, is not loaded yet.
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_rose"));

    Play(strings);
    EXPECT_NE(ImageOf("Portrait").GetLoadedSprite(), nullptr);
    window->Close();
    Wait(1);
    // The window has to take over what was prepared. If the preparation kept a hold of its own,
    // these would still be loaded.
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_poppy"));
    EXPECT_FALSE(HoldsPlace("places:garden_after"));

    // One that opens before its pictures are decoded shows them whole.
    WinConversation::Prepare(&hostComponent, Dialogue(strings));
    StepFrames();
    EXPECT_TRUE(WinConversation::IsPreparing());
    // Play is not used here because its Open waits 0.2 seconds, in which the decoding could
    // finish.
    window = Container::Get<IWindowsManager>()->OpenWindow<WinConversation>();
    window->SetConversation(Dialogue(strings));
    // Checked with no frame in between: the conversation must not start with an empty portrait,
    // even if the decoding has to be completed on the spot.
    EXPECT_NE(ImageOf("Portrait").GetLoadedSprite(), nullptr);
    EXPECT_TRUE(window->GetNode().FindDescendant("Place")->ActiveSelf());
    EXPECT_FALSE(WinConversation::IsPreparing());
    window->Close();
    Wait(1);

    // One that is never played goes with the scene that readied it.
    WinConversation::Prepare(&hostComponent, Dialogue(strings));
    StepFrames(10);
    EXPECT_TRUE(Common::PortraitGroups().HasResource("portrait_poppy"));
    // Switching the host off is enough to let the pictures go. It is destroyed after the checks,
    // so that the release cannot be put down to that.
    host.SetActive(false);
    StepFrames();
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_poppy"));
    EXPECT_FALSE(HoldsPlace("places:garden_after"));
    host.Destroy();
}

TEST_F(ConversationTest, TheNextPhrasesPicturesAreDecodedWhileThisOneIsReadAndLetGoWithTheWindow)
{
    Play("d_1_poppy = a\nd_2_rose = <image=garden_after> b\nd_3_theo = c");
    // The next phrase's pictures are not loaded in the same call that shows the current one, but
    // follow while it is read.
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_rose"));
    Wait(0.5);
    EXPECT_TRUE(IsDecoded("portrait_rose", "rose"));
    EXPECT_TRUE(HoldsPlace("places:garden_after"));
    // Loading runs one phrase ahead, and Theo speaks two phrases on.
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_theo"));
    Tap();
    EXPECT_EQ(Panel().Name() + " " + ImageOf("Portrait").Sprite(), "Right rose");
    EXPECT_TRUE(window->GetNode().FindDescendant("Place")->ActiveSelf());
    Wait(0.5);
    EXPECT_TRUE(IsDecoded("portrait_theo", "theo"));

    // Theo's portrait was decoded but not yet shown, and closing must free it as well.
    window->Close();
    Wait(1);
    for (const char* group : {"portrait_poppy", "portrait_rose", "portrait_theo"})
    {
        EXPECT_FALSE(Common::PortraitGroups().HasResource(group)) << group;
    }
    EXPECT_FALSE(HoldsPlace("places:garden_after"));
}

TEST_F(ConversationTest, FaultyContentIsLoggedAndTheConversationGoesOn)
{
    ExpectError("Speaker index out of range! (7)");
    ExpectError("Invalid speaker index (x)!");
    ExpectError("Group 'portrait_poppy' has no emotion 'smug'!");
    ExpectError("Couldn't get 'GraphResource' class for 'portrait_nobody' group!");
    Testing::AllowError("nobody");
    Testing::AllowError("nowhere");
    // The area has two characters, so 7 is out of range and x is no number, and both fall back to
    // the first, Poppy. The unknown name gives a panel with an empty sprite, and the turns go on.
    Play("d_1_speaker7 = <expression=smug,image=nowhere>\nd_2_rose = b\nd_3_nobody = c\nd_4_SPEAKERx = d");
    EXPECT_THAT(SpeakersToTheEnd(), ElementsAre("Left poppy", "Right rose", "Left ", "Right poppy"));

    ExpectError("There is no conversation with key 'd'.");
    ExpectError("Attempt to set empty conversation!");
    // These strings hold no key of "d", so there is nothing to play and the window closes itself.
    Play("other_1_poppy = a");
    EXPECT_TRUE(window->IsClosing());
}

TEST_F(ConversationTest, ACharacterViewHoldsItsOwnGroup)
{
    Node& node = Node::Create("Guide");
    auto& view = node.AddComponent<Common::CharacterView>();
    view.SetResType(ResourceSystem::ResourceType::UISprite);
    view.SetGroupName("portrait_finn");
    view.SetSpriteName("finn");
    view.ApplySprite();
    EXPECT_THAT(view.EmotionsList(), testing::UnorderedElementsAre("default", "happy", "sad", "surprised"));

    view.SetEmotion("happy");
    ExpectError("There is no emotion with name smug!");
    // An unknown emotion is logged and the one before it stays.
    view.SetEmotion("smug");
    EXPECT_EQ(node.Find("emotion")->GetComponent<OrvelImage>()->Sprite(), "happy");
    // The view picks its sprite by group and name, so handing it one directly is refused.
    EXPECT_THROW(view.SetSprite(nullptr), std::logic_error);

    // The emotions do not depend on the layout's knowing the image's own sprite.
    Testing::AllowError("finn_young");
    view.SetSpriteName("finn_young");
    view.ApplySprite();
    // Once the view's own sprite has another name, "finn" is listed among the emotions.
    EXPECT_THAT(view.EmotionsList(), testing::UnorderedElementsAre("default", "finn", "happy", "sad", "surprised"));

    node.Destroy();
    StepFrames();
    EXPECT_FALSE(Common::PortraitGroups().HasResource("portrait_finn"));
}

TEST_F(ConversationTest, UnacknowledgedProgressSurvivesARestart)
{
    Ref<IConversationController> progress = Container::Get<IConversationController>();
    progress->SetPrevLevel(5);
    Container::Get<IPlayerGame>()->SetLevel(8);
    // Both levels are stored as soon as they change. Levels 5 and 8 lie in the same area, so no
    // change of area is reported yet.
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>("merge_game_conv"), R"({"pl":5,"cl":8})");
    EXPECT_FALSE(progress->IsAreaChanged());

    Container::Get<IPlayerGame>()->SetLevel(12);
    // A second controller reads the stored values, as after a restart. Level 5 had four levels of
    // its area finished, and level 12 has one of the next, which starts at 11.
    MergeGames::MergeGame::ConversationController restarted;
    EXPECT_EQ(restarted.IsAreaProgressChanged().from, 4);
    EXPECT_EQ(restarted.IsAreaProgressChanged().to, 1);
    EXPECT_TRUE(restarted.IsAreaChanged());
    // A change counts as pending until it is reset, and the area and the level are reset
    // separately.
    restarted.ResetAreaChanges();
    restarted.ResetLevelChanges();
    EXPECT_FALSE(restarted.IsAreaChanged() || restarted.IsAreaProgressChanged());

    DataAccess::Instance()->GlobalValueSet("merge_game_conv", "{broken");
    ExpectError("merge_game_conv");
    const MergeGames::MergeGame::ConversationController afresh;
    // Unreadable progress is logged and the previous level becomes -1, while the area still
    // follows from the player's level 12.
    EXPECT_EQ(afresh.PrevLevel(), -1);
    EXPECT_EQ(afresh.CurAreaIndex(), 1);
}

class StoryContentTest : public Testing::WindowTest
{
};

TEST_F(StoryContentTest, EveryPhraseFitsAndHasItsNamePortraitEmotionAndPicture)
{
    for (const char* language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        const char* group = Constants::ConversationLocaleResGroup;
        LocaleManager::Instance()->LoadStrings("Assets/GameData/conversations/strings", group);
        // The pattern accepts a number and a speaker after any dialogue's name, which joins the
        // whole story into one conversation.
        const auto story = std::make_shared<Conversation>("all", group, R"(_\d+_[^_]+\Z)");
        const auto window = Open<WinConversation>();
        window->revealCharTime = 0;
        window->SetConversation(story);
        int phrases = 0;
        while (const auto phrase = story->CurrentPhrase())
        {
            ++phrases;
            Settle();
            EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
            const bool namesPicture = !ParseTags(phrase->Key, phrase->Text).attributes.placeName.empty();
            // A phrase that names no picture is not checked, since one from an earlier phrase may
            // rightly still be showing.
            EXPECT_TRUE(!namesPicture || Get<RectTransform>("Place").GetNode().ActiveSelf()) << phrase->Key;
            const int index = story->PhraseIndex();
            TapOn("Hint");
            // The loop ends when the phrases run out, so a tap that does not move on has to stop
            // the test here.
            ASSERT_GT(story->PhraseIndex(), index);
        }
        // Without this, a file in which no key matched would pass with nothing checked.
        EXPECT_GT(phrases, 0) << language << ": the story's strings held no phrase";
    }
}

} // namespace
} // namespace Game::Windows
