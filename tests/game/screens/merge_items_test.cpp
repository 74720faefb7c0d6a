/*
 * Checks that the merge game's chains, levels and blockers have the pictures and names they need,
 * and that the item and emitter windows show and sell the right things. SetUp starts the game and
 * hands a shared settings object to the Lua script; the tests then take items, resources and
 * levels from it. Window tests open a window through the windows manager, read its nodes by name
 * and press its buttons through their click events. An expected error is announced before the call
 * that reports it.
 */
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/merge_game_resource_manager.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/screens/merge_items/win_item_information.h"
#include "game/screens/merge_items/win_unlock_emitter.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

namespace Game::MergeGames::MergeGame
{
namespace
{

using Windows::WinItemInformation;
using Windows::WinUnlockEmitter;

/// The real game with the real chains and levels, but without the board's scene.
class MergeItemsTest : public Testing::GameTest
{
protected:
    // The set-up sits here and not in a constructor because ASSERT_TRUE returns from the function
    // it is in, which a constructor does not allow.
    void SetUp() override
    {
        GameTest::SetUp();
        StartGame();
        settings = std::make_shared<MergeGameSettings>(*Container::Get<IDbAccess>());
        script.emplace(Utils::PathCombine(Constants::MergeGameScriptsFolder(), "merge_game.lua"), nullptr);
        ASSERT_TRUE(script->CallFunction("extern_FetchSettitngs", settings));
        names = LocaleManager::Instance()->GetGroup(MergeGameResourceManager::LocaleGroupName);
        windows = Container::Get<IWindowsManager>();
    }

    // A key is the chain's name and the level, so "fi5" is level 5 of chain "fi". A key that
    // yields no item throws here through value().
    BoardItem Item(std::string_view key) const { return BoardItem::TryCreate(key, settings->ChainsInfo()).value(); }

    /// With the windows' own canvas standing in for the board's, and for the emitter on it.
    WindowArgs UnlockArguments(int price)
    {
        // The pointer leads to the fixture's counter, so a copy of the callback still counts
        // there.
        const Callback<void()> onPurchase = [count = &purchases] { ++*count; };
        // Three items but two different ones: the panel is expected to list fl1 once.
        const EmitterConfig config{.Items = {Item("fl1"), Item("fl2"), Item("fl1")}};
        Node& tray = Node::Create("Tray", &windows->GetCanvas()->GetNode());
        tray.AddComponent<RectTransform>();
        auto& emitter = Node::Create("Emitter", &tray).AddComponent<RectTransform>();
        // The canvas has to stay last: the test of a failed opening takes it away with pop_back.
        return {Value::From(onPurchase), nullptr, price, settings, Value::From(config), &emitter, windows->GetCanvas()};
    }

    Node* DropsPanel() const { return windows->GetCanvas()->GetNode().Find("EmitterInfoPanel"); }

    std::shared_ptr<MergeGameSettings> settings;
    std::optional<LuaScriptHelper> script;
    std::shared_ptr<LocaleGroup> names;
    Ref<IWindowsManager> windows;
    int purchases = 0;
};

/// A word for each level: the item's key or "?", in brackets when it is highlighted, and ">" for an arrow.
std::string Describe(const WinItemInformation& window)
{
    std::string text;
    for (const Node* cell : window.GetNode().FindDescendant("Levels")->Children())
    {
        std::string word = cell->GetComponentInChildren<Common::BaseBoardItem>(true)->Key();
        // The mark is added to the key, so a lone "?" also shows that the cell gives no key away.
        word += cell->Find("Unknown")->ActiveSelf() ? "?" : "";
        text += cell->Find("Back")->GetComponent<Image>()->GetColor() == Color::White() ? word : "[" + word + "]";
        text += cell->Find("Arrow")->ActiveSelf() ? ">" : " ";
    }
    return text;
}

TEST_F(MergeItemsTest, EveryLevelBuildsAndAllThatItShowsHasItsPictureAndName)
{
    IMergeGameResourceManager& resm = settings->Resm();
    // With no chains or no levels the loops below would pass without checking anything.
    ASSERT_GT(settings->ChainsInfo().Count(), 0);
    ASSERT_GT(settings->LevelsCount(), 0);
    for (const auto& [name, chain] : settings->ChainsInfo())
    {
        EXPECT_TRUE(names->TryGetString(chain->GetTitleLocaleKey())) << name;
        for (int level = 1; level <= chain->MaxLevel(); ++level)
        {
            EXPECT_TRUE(resm.GetItemIconResource(Common::DataMapper::ToKey(name, level))) << name << level;
            EXPECT_TRUE(names->TryGetString(chain->GetItemLocaleKey(level))) << name << level;
        }
    }

    for (int number = 1; number <= settings->LevelsCount(); ++number)
    {
        // The shared pointer keeps the Lua table alive while TryCreate reads it through the bare
        // pointer.
        const auto table = script->CallFunction<std::shared_ptr<Table>>("extern_GetLevel", number);
        const auto level = LevelInfo::TryCreate(number, table.value().get(), *settings, "test");
        ASSERT_TRUE(level) << number;
        for (const EmitterConfig& emitter : level->Emitters())
        {
            for (const std::string& chain : emitter.DistinctChains())
            {
                EXPECT_TRUE(resm.GetEmitterIconResource(chain)) << chain;
            }
        }
    }

    // One slot for each cell of the board; a slot may be empty, which the loop skips.
    EXPECT_EQ(std::ssize(resm.Blockers()), settings->BoardSize().x * settings->BoardSize().y);
    for (const auto& blocker : resm.Blockers())
    {
        if (blocker)
        {
            Common::BlockerView view = resm.TryGetBlockerView(*blocker).value();
            view.FetchResources();
            // A blocker of level 1 may do without the number picture, the others need both.
            EXPECT_TRUE(view.BoxResource && (view.NumberResource || blocker->Level == 1)) << blocker->ToString();
        }
    }
}

TEST_F(MergeItemsTest, ItemInformationHidesUnseenLevelsAndNamesTheEmitters)
{
    const auto seen = std::make_shared<ItemsPropertiesStorage>(*settings);
    // Passed by address to both windows, so it has to live to the end of the test.
    const BoardItem own = Item("fi5");

    Testing::ExpectError("Initialize. Visible info is null");
    Ref<WinItemInformation> window = windows->OpenWindow<WinItemInformation>({names, &own, settings, seen});
    // Eight levels in two runs of four, with no arrow after the fourth and the eighth. The item's
    // own level is highlighted though nothing has been seen yet.
    EXPECT_EQ(Describe(*window), "?>?>?>? [?]>?>?>? ");
    EXPECT_FALSE(window->GetNode().FindDescendant("EmittersCaption")->ActiveSelf());

    // Being seen on either board reveals a level: 1 and 5 come from one, 7 from the other.
    seen->SetItemsVisible(Common::ItemVisibility::Board, PointersTo({Item("fi1"), Item("fi5")}));
    seen->SetItemsVisible(Common::ItemVisibility::TaskBoard, PointersTo({Item("fi7")}));
    Testing::ExpectError("Chain \"zz\" is not found");
    // Chain "zz" is unknown, so of three emitters two are named.
    const std::vector<std::string> emitters{"zz1", "bo3", "tr7"};
    window = windows->OpenWindow<WinItemInformation>({names, &own, settings, seen, Value::From(emitters)});
    EXPECT_EQ(Describe(*window), "fi1>?>?>? [fi5]>?>fi7>? ");

    std::vector<std::string> captions;
    for (const Text* caption : window->GetNode().FindDescendant("Emitters")->GetComponentsInChildren<Text>())
    {
        captions.push_back(caption->GetText());
    }
    EXPECT_THAT(captions, testing::ElementsAre("Canoe", "Crown"));
}

TEST_F(MergeItemsTest, AnEmitterIsUnlockedOnlyOncePaidFor)
{
    auto* player = Container::Get<IPlayerGame>();
    // One more than the player has: with 5 diamonds the price is 6, so the first click falls
    // short, and the diamond added later pays it exactly and leaves 0.
    const auto price = static_cast<int>(player->GetCurrencyValue(CurrencyType::Diamonds)) + 1;
    const Ref<WinUnlockEmitter> window = windows->OpenWindow<WinUnlockEmitter>(UnlockArguments(price));
    const auto purchase = [&] {
        window->GetNode().FindDescendant("Purchase")->GetComponent<Button>()->OnClick.Invoke();
        Wait(1);
    };
    EXPECT_FALSE(window->GetNode().FindDescendant("Video")->ActiveSelf());
    EXPECT_EQ(DropsPanel()->Find("Drops")->ChildCount(), 2);

    purchase();
    ASSERT_TRUE(window && !window->IsClosing());
    EXPECT_EQ(purchases, 0);

    player->ModifyCurrency(CurrencyType::Diamonds, 1);
    purchase();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Diamonds), 0);
    EXPECT_FALSE(window);
    EXPECT_FALSE(DropsPanel());
}

TEST_F(MergeItemsTest, AnUnlockWindowThatFailsToOpenLeavesNoPanel)
{
    WindowArgs args = UnlockArguments(1);
    args.pop_back();
    Testing::ExpectError("Use of an object that is missing");
    EXPECT_FALSE(windows->OpenWindow<WinUnlockEmitter>(args));
    // Gives a removal that is put off to a later frame the time to happen before the look-up.
    Wait(1);
    EXPECT_FALSE(DropsPanel());
}

} // namespace
} // namespace Game::MergeGames::MergeGame
