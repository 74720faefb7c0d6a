/*
 * Builds area lists as Lua text, has an AreaManager read them, and checks how levels map to areas,
 * which background is loaded and what the cards of the areas window show. The fixture registers
 * the player in the container, and Start sets the level before it makes and registers the manager,
 * so the first background load already sees the right area. Background tests step frames until the
 * manager reports the wanted area, then look at the sprites still held. Window tests turn the
 * cards into short strings, so that one comparison covers a whole list.
 */
#include "engine/core/container.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "game/economy/player_game.h"
#include "game/screens/areas/area_background.h"
#include "game/screens/areas/area_manager.h"
#include "game/screens/areas/win_areas.h"
#include "platform/objects/template.h"
#include "platform/os/settings.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::MergeGames::MergeGame
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Ids count up from a1 in the order given, and the areas share the same two characters. {10, 15}
// gives a1 with 10 levels and a2 with 15.
std::string AreaList(const std::vector<int>& levelCounts)
{
    std::string list = "{";
    int number = 0;
    for (const int count : levelCounts)
    {
        // The comma left after the last entry is legal in a Lua table.
        list += "{ AreaId = 'a" + std::to_string(++number) + "', LevelsCount = " + std::to_string(count) +
                ", Char1 = 'poppy', Char2 = 'rose' },";
    }
    return list + "}";
}

class AreasTest : public Testing::WindowTest
{
protected:
    AreasTest() : WindowTest("test-content/areas") { Container::Register<IPlayerGame>(player); }

    // The text is stored before the manager is made, since the constructor takes no list and finds
    // it in the settings. The result is not registered, so a test can read several lists in turn.
    static std::shared_ptr<AreaManager> Read(const std::string& luaList)
    {
        Settings::SetString("test_areas", luaList);
        return std::make_shared<AreaManager>();
    }

    void Start(const std::vector<int>& levelCounts, int level = 1)
    {
        player->SetLevel(level);
        manager = Read(AreaList(levelCounts));
        Container::Register<IAreaManager>(manager);
    }

    bool WaitForBackground(const std::string& id)
    {
        // The area is null until a first background is in place, hence the check before its id is
        // read.
        return StepUntil([&] { return manager->BackgroundArea() && manager->BackgroundArea()->Id == id; });
    }

    static std::vector<std::string> LoadedSprites()
    {
        return ResourceSystem::ResManagerProvider::Get<ResourceSystem::IGraphSpriteResource>()->GetLoadedKeys();
    }

    static UI::OrvelImage& AddBlurredBackground()
    {
        // One node carries the image, the fitter and the background component, and "." points the
        // component back at that same node.
        const char* json = R"({"components": [{"class": "Image"}, {"class": "OrvelImage"}, {"class": "AspectFitter"},
            {"class": "AreaBackground", "backImage": ".", "arFitter": ".", "useBlur": true}]})";
        return *Template::Parse("backdrop", json)->Instantiate().GetComponent<UI::OrvelImage>();
    }

    /// What each card in use shows, from the top.
    std::vector<std::string> Cards() const
    {
        std::vector<std::string> cards;
        for (AreaView* card : Get<AreasScrollView>("Content").ActiveTemplates())
        {
            // The result is used without a null check, so the card's template must contain each
            // name asked for here.
            const auto part = [card](const char* name) { return card->GetNode().FindDescendant(name); };
            std::string text = part("Caption")->GetComponent<Text>()->GetText();
            // The order of these names fixes the order of the words in the expected strings, as in
            // "1. Area 1 Completed Portrait1 PathRight".
            for (const char* name : {"Lock", "Completed", "Portrait1", "PathLeft", "PathRight"})
            {
                text += part(name)->ActiveInHierarchy() ? std::string(" ") + name : "";
            }
            if (part("Progress")->ActiveInHierarchy())
            {
                text += " " + part("Label")->GetComponent<Text>()->GetText();
            }
            int lit = 0;
            for (const auto* image : card->GetNode().GetComponentsInChildren<UI::OrvelImage>())
            {
                // The comparison adds 0 or 1, so the sum is the number of path images showing the
                // lit sprite.
                lit += image->Sprite() == AreaView::PathOnSprName;
            }
            text += lit > 0 ? " lit:" + std::to_string(lit) : "";
            const auto picture = part("Picture")->GetComponent<UI::OrvelImage>()->GetLoadedSprite();
            // The card at index 0 must show a1. Comparing names catches a reused card that still
            // holds the picture of its former area, and since a failure adds words to the text,
            // the plain expected strings check the pictures too.
            const bool hasPicture = part("Picture")->ActiveInHierarchy() && picture && picture->Sprite &&
                                    picture->Name == "a" + std::to_string(card->Index() + 1);
            cards.push_back(hasPicture ? text : text + " NO PICTURE");
        }
        return cards;
    }

    const std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
    std::shared_ptr<AreaManager> manager;
};

TEST_F(AreasTest, LevelsFallIntoAreas)
{
    // Levels 1 to 10 fall in area 0 and 11 to 25 in area 1. Level 25 has 25 - 11 = 14 levels
    // finished before it. Level 26 is past the end: it keeps the last index with all 15 finished,
    // but is no longer in an area. A level of -1 counts like the first.
    Start({10, 15});
    const struct
    {
        int level, area, completed;
        bool inArea;
    } cases[] = {{-1, 0, 0, true}, {1, 0, 0, true},   {10, 0, 9, true},
                 {11, 1, 0, true}, {25, 1, 14, true}, {26, 1, 15, false}};
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.level);
        EXPECT_EQ(manager->GetAreaIndexByLevel(expected.level), expected.area);
        EXPECT_EQ(manager->TryGetCurrentAreaProgress(expected.level).levelsCompleted, expected.completed);
        EXPECT_EQ(manager->TryGetCurrentAreaProgress(expected.level).inArea, expected.inArea);
    }
}

TEST_F(AreasTest, ABadEntryEndsTheListAndKeepsThoseBeforeIt)
{
    const std::string good = "{ AreaId = 'a1', LevelsCount = 3, Char1 = 'x', Char2 = 'y' }";
    const std::pair<std::string, std::string> cases[] = {
        {"{ AreaId = 'a2', LevelsCount = 0, Char1 = 'x', Char2 = 'y' }", "Area Areas[2] LevelsCount incorrect value"},
        {"{ AreaId = 'a2', LevelsCount = 3, Char1 = 'x' }", "Areas[2]. Key \"Char2\" is not found"},
        {"7", "Incorrect table format"},
    };
    Testing::ExpectError("Unable table format");
    for (const auto& [bad, error] : cases)
    {
        Testing::ExpectError(error);
        // The good entry is repeated after the bad one, so a reader that skipped the fault and
        // went on would return two areas instead of one.
        const auto areas = Read("{" + good + "," + bad + "," + good + "}");
        EXPECT_EQ(areas->Areas().size(), 1u) << bad;
        areas->Dispose();
    }
    EXPECT_THAT(LoadedSprites(), IsEmpty());
}

TEST_F(AreasTest, WithoutAManagerOrWithoutAreasTheBackgroundIsBlack)
{
    // This has to come before the manager is registered, as it covers the case of there being
    // none.
    EXPECT_EQ(AddBlurredBackground().GetImage().GetColor(), Color::Black());

    Testing::ExpectError("Table Areas is not found");
    Testing::ExpectError("LoadBackground. CurrentArea is null");
    manager = Read("nil");
    Container::Register<IAreaManager>(manager);
    player->SetLevel(5);
    manager->LoadBackground(5);

    EXPECT_EQ(manager->CurrentArea(), nullptr);
    EXPECT_FALSE(manager->TryGetCurrentAreaProgress().inArea);
    EXPECT_EQ(AddBlurredBackground().GetImage().GetColor(), Color::Black());
    // The window still opens on an empty list, with no cards.
    ASSERT_TRUE(Open<Windows::WinAreas>());
    EXPECT_THAT(Cards(), IsEmpty());
}

TEST_F(AreasTest, TheBackgroundFollowsOnlyWhenAskedAndFallsBackFromAMissingBlur)
{
    Start({10, 15});
    const UI::OrvelImage& image = AddBlurredBackground();
    ASSERT_TRUE(WaitForBackground("a1"));
    EXPECT_EQ(image.GetLoadedSprite()->GroupName, "areas_blur");
    EXPECT_EQ(image.GetComponent<AspectFitter>()->AspectRatio(), 2);

    // The second level must not make it forget the new area.
    player->SetLevel(11);
    // Both levels belong to a2, yet the background stays at a1 until ChangeBackground is called.
    player->SetLevel(12);
    Wait(0.2);
    EXPECT_EQ(manager->BackgroundArea()->Id, "a1");

    Testing::AllowError("a2");
    manager->ChangeBackground();
    // The second call comes while the first load is still running. The single log line counted
    // below shows that the blurred picture was tried once.
    manager->ChangeBackground();
    ASSERT_TRUE(WaitForBackground("a2"));
    // With no blurred a2, the image shows the manager's plain picture, and the blurred a1 has been
    // let go.
    EXPECT_EQ(image.GetLoadedSprite(), manager->CurrentBackground());
    EXPECT_EQ(Testing::LogCount("Unable load blur background for area \"a2\""), 1);
    EXPECT_THAT(LoadedSprites(), ElementsAre("areas:a2"));
}

TEST_F(AreasTest, AnEarlierAreaCanBeShownOverARunningLoadAndLeftAgain)
{
    Start({10, 15}, 11);
    manager->LoadBackground();
    // Level 11 lies in a2, and the one log line shows that its load was already under way after
    // Start.
    EXPECT_EQ(Testing::LogCount("Background loading process is running"), 1);

    // Level 10 is the last of a1. A load for a given level takes over from the running one, and a2
    // is not left behind in memory.
    manager->LoadBackground(10);
    Wait(0.2);
    EXPECT_THAT(LoadedSprites(), ElementsAre("areas:a1"));

    // Without a level given, the background goes back to the player's own area.
    manager->ChangeBackground();
    EXPECT_TRUE(WaitForBackground("a2"));
    manager->Dispose();
    EXPECT_THAT(LoadedSprites(), IsEmpty());
}

TEST_F(AreasTest, CardsShowFinishedCurrentAndLockedAreasFromTheBottomUp)
{
    // Level 15 is in the second area, which starts at 11, so 15 - 11 = 4 gives "4 / 10". The last
    // area stands at the top of the list and has no path leading on from it.
    Start({10, 10, 10, 10}, 15);
    Open<Windows::WinAreas>();

    EXPECT_THAT(Cards(), ElementsAre("4. Area 4 Lock", "3. Area 3 Lock PathRight",
                                     "2. Area 2 Portrait1 PathLeft 4 / 10", "1. Area 1 Completed PathRight lit:6"));
}

TEST_F(AreasTest, ACardCopesWithAnAreaOfNoLevelsAndATemplateWithoutItsLayoutGroup)
{
    Start({10, 10}, 3);
    Open<Windows::WinAreas>();
    AreaView& card = *Get<AreasScrollView>("Content").ActiveTemplates().back();
    card.GetNode().FindDescendant("Portraits")->GetComponent<LinearLayoutGroup>()->Destroy();
    // A frame passes so that Setup meets the card with the layout group already gone.
    StepFrames();

    Testing::ExpectError("AreaView: The portraits' panel has no layout group!");
    // With no levels there is nothing to divide the progress by, and the slider must stay at 0.
    // The missing group is logged, but the second portrait is still shown.
    card.Setup(0, {.Index = 0, .Id = "a1", .LevelsCount = 0, .Characters = {"poppy", "rose"}}, nullptr, false);
    EXPECT_EQ(card.GetNode().FindDescendant("Progress")->GetComponent<Slider>()->GetValue(), 0);
    EXPECT_TRUE(card.GetNode().FindDescendant("Portrait2")->ActiveInHierarchy());
}

TEST_F(AreasTest, ScrollingKeepsEveryCardsPictureAndClosingFreesThem)
{
    // Nine areas of ten levels; in braces the same numbers would make a list of two areas. Level
    // 45 lies in the fifth, a5.
    Start(std::vector(9, 10), 45);
    Open<Windows::WinAreas>();
    auto& list = Get<AreasScrollView>("Content");

    // Jumps one or two frames apart reuse cards while their pictures are still loading, and jumps
    // 30 frames apart leave more time for the loads.
    for (const int frames : {1, 2, 30})
    {
        for (const int area : {8, 4, 0, 1, 8, 7, 0, 5})
        {
            list.SetNormalizedPositionByIndex(area);
            StepFrames(frames);
        }
        Wait(0.5);
        EXPECT_THAT(Cards(), testing::Each(testing::Not(testing::HasSubstr("NO PICTURE")))) << frames;
        // Fewer than nine sprites means that the pictures of areas scrolled out of view are freed.
        EXPECT_LT(LoadedSprites().size(), 9u);
    }

    // The list is moved to the first area before closing, so a5 is left afterwards as the
    // background and not as a card's picture.
    list.SetNormalizedPositionByIndex(0);
    PressKey(Key::Escape);
    Settle();
    EXPECT_THAT(LoadedSprites(), ElementsAre("areas:a5"));
}

TEST_F(AreasTest, ACompletedAreaIsStampedWalkedFromAndFollowedByAnUnlocking)
{
    // Level 11 is the first of area 2, so area 1 has just been finished. The animation starts from
    // the old state, with area 2 locked and the portrait on area 1, and moves the portrait before
    // it opens the lock.
    Start({10, 10}, 11);
    const Ref<Windows::WinAreas> window = Open<Windows::WinAreas>({true});
    EXPECT_THAT(Cards(), ElementsAre("2. Area 2 Lock", "1. Area 1 Completed Portrait1 PathRight"));
    EXPECT_FALSE(Get<Button>("CloseButton").GetNode().ActiveSelf());

    Wait(1.4);
    EXPECT_THAT(Cards(), ElementsAre("2. Area 2 Lock Portrait1", "1. Area 1 Completed PathRight lit:4"));
    Wait(2.2);
    EXPECT_THAT(Cards(), ElementsAre("2. Area 2 Portrait1", "1. Area 1 Completed PathRight lit:6"));
    Wait(1);
    // The window closes by itself at the end, which empties the reference.
    EXPECT_FALSE(window);
}

TEST_F(AreasTest, WithNothingCompletedTheAnimationGivesWayToThePlainList)
{
    Start({10, 10});
    Testing::ExpectError("Animation error! Couldn't find area!");
    Open<Windows::WinAreas>({true});
    // The animated window above is gone after 1.4 + 2.2 + 1 = 4.6 seconds. Cards still there after
    // 5 show that this one stays open.
    Wait(5);

    EXPECT_THAT(Cards(), ElementsAre("2. Area 2 Lock", "1. Area 1 Portrait1 PathRight 0 / 10"));
}

} // namespace
} // namespace Game::MergeGames::MergeGame
