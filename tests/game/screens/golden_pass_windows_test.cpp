/*
 * The tests drive the golden pass's windows and its main-screen tile against a fake pass whose
 * progress is set by hand. A test writes the current item index and keys, and the "handled" ones
 * that were last shown, opens a window on a raw pointer to that pass, steps frames and reads the
 * resulting nodes by path. The gap between handled and current progress decides what the track
 * animates, so those fields are set before the track opens. Results come back through the nodes,
 * the fake's own records and the global data store.
 */
#include "game/screens/golden_pass/golden_pass_windows.h"

#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/ui/badges/badge_handler.h"
#include "game/economy/reward.h"
#include "game/events/golden_pass/golden_pass_info.h"
#include "game/events/golden_pass/golden_pass_widgets.h"
#include "game/events/golden_pass/types.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/objects/template.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_events.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

#include <functional>

namespace Game::Windows
{
namespace
{

using GameEvents::IGameEventGoldenPassInfo;
using OrvelEngine::GameEvents::EventState;
using testing::ElementsAre;

/// A started pass whose progress the test sets; it writes down the claims it is asked for and grants each once.
struct FakePass final : IGameEventGoldenPassInfo
{
    // Makes one item per cost, where the cost is the number of keys that fills it. The items share
    // the same two reward objects, so changing a reward through one item would change it for the
    // rest.
    explicit FakePass(std::vector<int> costs)
    {
        auto gold = std::make_shared<Types::Reward>();
        gold->AddCurrency(CurrencyType::Gold, 10);
        auto diamonds = std::make_shared<Types::Reward>();
        diamonds->AddCurrency(CurrencyType::Diamonds, 2);
        for (int cost : costs)
        {
            items.push_back({gold, diamonds, cost});
        }
        // The marks are indexed by track and then by item: 0 is the free track, 1 the paid one.
        // Six costs give two rows of six zeros, and zero means not yet claimed.
        for (auto& track : marks)
        {
            track.assign(items.size(), 0);
        }
    }

    const std::string& Name() const override { return name; }
    EventState State() const override { return EventState::Started; }
    bool IsNew() const override { return false; }
    bool Disabled() const override { return false; }
    bool IsAvailable() const override { return true; }
    bool Single() const override { return false; }
    int StartsNumber() const override { return 1; }
    int CompletionNumber() const override { return 0; }
    bool IsCompletedLastTime() const override { return false; }
    Platform::TimeSpan Duration() const override { return Platform::TimeSpan::FromDays(7); }
    Platform::TimeSpan CoolDown() const override { return {}; }
    Platform::DateTime FinishTime() const override { return {}; }
    Platform::TimeSpan CurTime() const override { return Platform::TimeSpan::FromHours(5); }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return nullptr; }
    OrvelEngine::IOrvelEvent<Platform::TimeSpan>& TimerUpdateEvent() override { return ticks; }
    OrvelEngine::IOrvelEvent<>& TimerFinishEvent() override { return finish; }
    bool Initialize(const std::string&, const OrvelEngine::LuaTable&) override { return true; }
    void MarkAsViewed() override {}
    void Activate() override {}
    bool Start() override { return true; }
    void Stop() override {}
    void Complete() override {}
    // Does nothing while no action is set, so a test can close the intro without a track opening.
    void OnMainButtonClickAction() override
    {
        if (mainButton)
        {
            mainButton();
        }
    }
    std::optional<std::string> GetCustomContent(const std::string&) const override { return std::nullopt; }
    void SetCustomContent(const std::string&, const std::string&) override {}
    GameEvents::GameEventType Type() const override { return GameEvents::GameEventType::GoldenPass; }
    OrvelEngine::IOrvelEvent<IGameEventInfo*>& OnBecameAvailable() override { return available; }
    OrvelEngine::IOrvelEvent<IGameEventInfo*, bool>& OnFinish() override { return finished; }

    int Keys() const override { return keys; }
    int HandledKeys() const override { return handledKeys; }
    int CurItemIndex() const override { return index; }
    int HandledItemIndex() const override { return handledIndex; }
    bool Paid() const override { return paid; }
    Platform::TimeSpan Cadence() const override { return Platform::TimeSpan::FromDays(8); }
    const std::vector<Item>& Items() const override { return items; }
    const std::vector<std::vector<int>>& ItemsState() const override { return marks; }
    const std::string& Sku() const override { return sku; }
    int EnergyCapBonus() const override { return 30; }
    OrvelEngine::IOrvelEvent<>& OnKeysChanged() override { return keysChanged; }
    // Adding keys has no effect here: tests write `keys` and `index` directly, and raise
    // `keysChanged` themselves when a listener has to hear of it.
    void AddKeys(int) override {}
    bool ClaimItem(int item, bool paidTrack) override
    {
        // Packs the item and the track into one number, so that a list of claims compares easily:
        // item 1 on the free track is 10, on the paid track 11. Refused claims are written down
        // too.
        claims.push_back(item * 10 + (paidTrack ? 1 : 0));
        // The mark is looked up before the item is compared with the progress, so `item` has to be
        // a valid position in `items` even for a claim that will be refused.
        int& mark = marks[paidTrack ? 1 : 0][item];
        // The order of the conditions matters: the exchange comes last, so a claim refused for an
        // unreached item or an unpaid track leaves its mark at 0 and can succeed later. A second
        // claim finds 1 there and returns false.
        return item < index && (!paidTrack || paid) && std::exchange(mark, 1) == 0;
    }
    // Flips the flag and raises no event; a window that is already open has to be told in another
    // way.
    void Purchase() override { paid = true; }
    bool PurchaseEndedRun() override { return false; }
    // Brings the handled progress level with the current one. The count of calls lets a test tell
    // when the track considered its progress shown: at once, or after the animation.
    void ResetHandledKeys() override
    {
        handledIndex = index;
        handledKeys = keys;
        ++resets;
    }

    std::string name = "event_golden_pass";
    std::string sku = "golden_pass";
    std::vector<Item> items;
    // Two empty tracks, not a track holding the number 2: an int does not convert implicitly to a
    // vector, so the braces pick the constructor that takes a size. The constructor body then
    // sizes both.
    std::vector<std::vector<int>> marks{2};
    int keys = 0;
    int handledKeys = 0;
    int index = 0;
    int handledIndex = 0;
    bool paid = false;
    int resets = 0;
    std::vector<int> claims;
    /// What the intro's button opens, as the pass's own opens the track.
    std::function<void()> mainButton;
    // Nothing in the fake raises these events. They exist for the windows and the tile to
    // subscribe to, and a test invokes the one it needs.
    OrvelEngine::OrvelEvent<Platform::TimeSpan> ticks;
    OrvelEngine::OrvelEvent<> finish;
    OrvelEngine::OrvelEvent<> keysChanged;
    OrvelEngine::OrvelEvent<IGameEventInfo*> available;
    OrvelEngine::OrvelEvent<IGameEventInfo*, bool> finished;
};

// Holds the pass and the track that the helpers below read. A test may replace `pass` with one of
// other costs, but has to do so before opening the track, because the window receives the bare
// pointer.
class GoldenPassWindowTest : public Testing::WindowTest
{
protected:
    GoldenPassWindowTest()
    {
        GameEvents::RegisterGoldenPassTypes();
        Container::Register<UI::ICurrencyUIHandlersManager>(std::make_shared<UI::CurrencyUIHandlersManager>());
    }

    /// Without waiting for the window to settle, the progress animation has not begun.
    Ref<WinGoldenPass> OpenTrack(bool settle = true)
    {
        track = windows->OpenWindow<WinGoldenPass>({Value::OfObject(pass.get())});
        if (settle)
        {
            Settle();
        }
        return track;
    }

    /// A path of names, each below the one before.
    static Node* At(Node& root, std::string_view path)
    {
        Node* node = &root;
        // For "Free/Claim" the first round takes characters 0 to 4 and moves the start to 5; the
        // second takes "Claim" and moves it to 11, past the size of 10, which ends the loop. A
        // name that is not found ends it early, and the result is null.
        for (std::size_t start = 0; node && start <= path.size();)
        {
            const std::size_t end = std::min(path.find('/', start), path.size());
            node = node->FindDescendant(path.substr(start, end - start));
            start = end + 1;
        }
        return node;
    }

    // Throws where `At` would return null, so a wrong path fails the test with its name rather
    // than crashing on a null node. The track must be open.
    Node& NodeOf(std::string_view path) const
    {
        Node* node = At(track->GetNode(), path);
        if (!node)
        {
            throw std::runtime_error("The track has no node " + std::string(path));
        }
        return *node;
    }
    std::string Label() const { return NodeOf("Progress/Bar/Label").GetComponent<Text>()->GetText(); }

    /// The rows of the open track, in order.
    std::vector<GameEvents::GoldenPassItem*> Rows() const
    {
        std::vector<GameEvents::GoldenPassItem*> rows;
        // Children without the row component are skipped, and rows not built yet are absent. A
        // position in the result therefore equals the item's index only once the rows are
        // complete; before that, ask the row for its `Index()`.
        for (const auto& child : NodeOf("Items").FindDescendant("Content")->Children())
        {
            if (auto* row = child->GetComponent<GameEvents::GoldenPassItem>())
            {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // A node that does not exist counts as not shown, the same as one that is inactive or lies
    // under an inactive parent.
    static bool Shown(GameEvents::GoldenPassItem& row, std::string_view path)
    {
        const Node* node = At(row.GetNode(), path);
        return node && node->ActiveInHierarchy();
    }

    // The default costs make the numbers in the tests: item 2 needs 10 keys, item 3 needs 20, item
    // 4 needs 30, and index 6 means that the track is done.
    std::shared_ptr<FakePass> pass = std::make_shared<FakePass>(std::vector<int>{5, 5, 10, 20, 30, 5});
    Ref<WinGoldenPass> track;
};

TEST_F(GoldenPassWindowTest, TheTrackAnimatesEachItemCrossedSinceItWasLastShown)
{
    using Step = WinGoldenPass::AnimData;
    // A step reads as item, keys at its start, keys at its end and the item's cost. In the first
    // case item 2 goes from 5 to 10 of 10, item 3 from 0 to 20 of 20, and item 4 stops at 3 of 30.
    struct Case
    {
        int handledIndex, handledKeys, index, keys;
        std::vector<Step> steps;
    };
    for (const Case& test : {
             // From half of item 2 to 3 keys into item 4.
             Case{2, 5, 4, 3, {{2, 5, 10, 10}, {3, 0, 20, 20}, {4, 0, 3, 30}}},
             // Within one item nothing is animated.
             Case{4, 1, 4, 3, {}},
             // Past the last item the keys are the surplus: the last step still fills its item.
             Case{4, 10, 6, 2, {{4, 10, 30, 30}, {5, 0, 5, 5}}},
             Case{6, 0, 6, 9, {}},
         })
    {
        pass->handledIndex = test.handledIndex;
        pass->handledKeys = test.handledKeys;
        pass->index = test.index;
        pass->keys = test.keys;
        EXPECT_EQ(WinGoldenPass::ProgressSteps(*pass), test.steps) << test.handledIndex << " " << test.index;
    }
}

TEST_F(GoldenPassWindowTest, RowsCrossedSinceLastTimeBecomeReachedAsTheBarFillsThem)
{
    pass->handledIndex = 2;
    pass->handledKeys = 5;
    pass->index = 4;
    pass->keys = 3;
    // Left unsettled on purpose: settling would run the animation to its end, and the state in
    // between could not be checked.
    const auto window = OpenTrack(false);
    // The rows out of view come over the next few frames, long before the bar has filled the first item.
    StepFrames(3);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 6U);
    // Row 1 lies below the handled index of 2 and is reached from the start. Rows 2 and 3 are
    // already behind the pass's real index of 4, yet wait for the bar. The handled progress stays
    // untouched until the animation is over.
    EXPECT_TRUE(Shown(*rows[1], "Reached"));
    EXPECT_FALSE(Shown(*rows[2], "Reached"));
    EXPECT_FALSE(Shown(*rows[3], "Reached"));
    EXPECT_EQ(pass->resets, 0);

    // These 150 frames are enough for the bar to cross items 2 and 3 and stop in item 4, which
    // stays unreached with 3 of its 30 keys.
    StepFrames(static_cast<int>(2.5 * 60));
    EXPECT_TRUE(Shown(*rows[2], "Reached"));
    EXPECT_TRUE(Shown(*rows[3], "Reached"));
    EXPECT_FALSE(Shown(*rows[4], "Reached"));
    EXPECT_EQ(pass->resets, 1);
    EXPECT_EQ(pass->handledIndex, 4);
    EXPECT_EQ(Label(), "3/30");
}

// As at a restart, or when the pass ends while its track plays: the window outlives the pass's info.
TEST_F(GoldenPassWindowTest, ATrackWhosePassWentDuringItsProgressClosesOrFinishesItsAnimationWithoutIt)
{
    for (const bool closed : {true, false})
    {
        SCOPED_TRACE(closed ? "closed" : "left to finish");
        pass = std::make_shared<FakePass>(std::vector<int>{5, 5, 10, 20, 30, 5});
        pass->handledIndex = 2;
        pass->handledKeys = 5;
        pass->index = 4;
        pass->keys = 3;
        OpenTrack(false);
        StepFrames(3);
        // This is the sole owner, so the pass is destroyed here while the window still animates.
        // Whatever the window does from now on has to work without reading it.
        pass.reset();
        if (closed)
        {
            EXPECT_NO_THROW(track->Close());
        }
        else
        {
            EXPECT_NO_THROW(StepFrames(3 * 60));
            EXPECT_EQ(Label(), "3/30") << "the bar filled to the end";
            track->Close();
        }
        EXPECT_NO_THROW(StepFrames(30));
        // The reference turns false once its window is gone, so this shows that the closing ran to
        // its end.
        EXPECT_FALSE(track) << "closed";
    }
}

TEST_F(GoldenPassWindowTest, RowsOutOfViewAreBuiltOverTheNextFramesInTheirPlacesAndAsTheyWouldHaveBeen)
{
    pass = std::make_shared<FakePass>(std::vector<int>(15, 5));
    // Items 0 to 3 were reached before, 4 to 9 since the track was last shown: the animation holds the rows' buttons.
    pass->handledIndex = 4;
    pass->index = 10;
    // Item 1's free reward is already claimed, so its row has to show the tick while item 0, also
    // reached, still offers the claim.
    pass->marks[0][1] = 1;
    const auto window = OpenTrack(false);
    const auto& content = *NodeOf("Items").FindDescendant("Content")->GetComponent<RectTransform>();
    // The height is taken while rows are still missing and compared again once they are there: the
    // content has its full size from the start, so the scroll range does not jump as rows arrive.
    const float height = content.LocalRect().height;
    const std::size_t first = Rows().size();
    EXPECT_GT(first, 0U);
    EXPECT_LT(first, 15U);

    StepFrames(8);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 15U);
    EXPECT_FLOAT_EQ(content.LocalRect().height, height);
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        EXPECT_EQ(At(rows[index]->GetNode(), "Number")->GetComponent<Text>()->GetText(), std::to_string(index + 1));
        if (index > 0)
        {
            // Later rows lie lower, and y grows upward. This catches a row that was built late and
            // put in the wrong place.
            EXPECT_LT(rows[index]->GetNode().LocalPosition().y, rows[index - 1]->GetNode().LocalPosition().y);
        }
        EXPECT_EQ(Shown(*rows[index], "Reached"), index < 4) << index;
        EXPECT_FALSE(rows[index]->GetNode().FindDescendant("Claim")->GetComponent<Button>()->Interactable()) << index;
    }
    EXPECT_TRUE(Shown(*rows[0], "Free/Claim"));
    EXPECT_TRUE(Shown(*rows[1], "Free/Check"));
    EXPECT_FALSE(Shown(*rows[12], "Free/Claim"));

    // Six items, 4 to 9, have to fill before the buttons come alive, hence the long run of 720
    // frames. Row 10 stays unreached, as an item is reached only when its index is below the
    // pass's index.
    StepFrames(12 * 60);
    EXPECT_TRUE(Shown(*rows[9], "Reached"));
    EXPECT_TRUE(Shown(*rows[9], "Free/Claim"));
    EXPECT_TRUE(rows[9]->GetNode().FindDescendant("Claim")->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(Shown(*rows[10], "Reached"));
    window->Close();
    Settle();

    // A track that opens scrolled to its end has its last rows at once, also from a position that an older build
    // wrote as a double.
    DataAccess::Instance()->GlobalValueSet(WinGoldenPass::ScrollPositionValueName, DbValue(0.0));
    OpenTrack(false);
    const auto opened = Rows();
    // With rows still missing, finding item 14 shows that the visible end was built first, rather
    // than that everything had been built.
    ASSERT_LT(opened.size(), 15U);
    EXPECT_TRUE(std::ranges::any_of(opened, [](GameEvents::GoldenPassItem* row) { return row->Index() == 14; }));
}

TEST_F(GoldenPassWindowTest, WithNothingToAnimateTheBarShowsTheKeysAtOnceOrHidesOnceTheTrackIsDone)
{
    // Both indexes are 1, so the move from 1 to 4 keys stays within one item and needs no
    // animation. The bar goes straight to 4 of 5, which is 0.8, and the handled keys follow at
    // once.
    pass->handledIndex = pass->index = 1;
    pass->handledKeys = 1;
    pass->keys = 4;
    auto window = OpenTrack();
    EXPECT_EQ(pass->resets, 1);
    EXPECT_EQ(pass->handledKeys, 4);
    EXPECT_EQ(Label(), "4/5");
    EXPECT_FLOAT_EQ(NodeOf("Progress/Bar").GetComponent<Slider>()->GetValue(), 0.8f);
    window->Close();
    Settle();

    pass->handledIndex = pass->index = 6;
    window = OpenTrack();
    EXPECT_FALSE(NodeOf("Progress").ActiveInHierarchy());
}

TEST_F(GoldenPassWindowTest, AClaimMarksItsRowAndTheGoldenTrackOpensOnceBought)
{
    pass->handledIndex = pass->index = 2;
    // Marks a paid reward as claimed on a pass that is not paid, to check that the lock wins over
    // the mark.
    pass->marks[1][0] = 1;
    auto window = OpenTrack();
    auto rows = Rows();
    // A locked golden track shows no tick, even for a reward marked claimed, and no claim button.
    EXPECT_FALSE(Shown(*rows[0], "Paid/Check"));
    EXPECT_FALSE(Shown(*rows[0], "Paid/Claim"));
    EXPECT_TRUE(Shown(*rows[0], "Lock"));
    EXPECT_TRUE(Shown(*rows[1], "Free/Claim"));
    EXPECT_FALSE(Shown(*rows[2], "Free/Claim"));

    window->OnClaimItemClick(1, false);
    EXPECT_THAT(pass->claims, ElementsAre(10));
    EXPECT_TRUE(Shown(*rows[1], "Free/Check"));
    EXPECT_FALSE(Shown(*rows[1], "Free/Claim"));
    EXPECT_FLOAT_EQ(At(rows[1]->GetNode(), "Free/Content")->GetComponent<CanvasGroup>()->Alpha(), 0.4f);

    // The fake is paid first, and the purchase window's event is then invoked by hand to tell the
    // track. The row pointers taken earlier are used again below, so the track has to update its
    // rows in place.
    pass->Purchase();
    window->OnActivateClick();
    Settle();
    auto* purchase = windows->GetWindow<WinGoldenPassPurchase>();
    ASSERT_NE(purchase, nullptr);
    purchase->OnPurchase.Invoke();
    EXPECT_FALSE(NodeOf("Activate").ActiveInHierarchy());
    EXPECT_FALSE(Shown(*rows[0], "Lock"));
    EXPECT_TRUE(Shown(*rows[1], "Paid/Claim"));
    EXPECT_FALSE(Shown(*rows[2], "Paid/Claim"));
    purchase->Close();
    Settle();
}

TEST_F(GoldenPassWindowTest, TheCloseButtonForgetsTheScrollAndTheTrackReturnsToTheFirstUnclaimedItem)
{
    pass->handledIndex = pass->index = 6;
    for (auto& track : pass->marks)
    {
        // The first five items are claimed on both tracks, which leaves index 5, the last of the
        // six, as the first unclaimed one.
        std::fill(track.begin(), track.begin() + 5, 1);
    }
    OpenTrack();
    TapOn("CloseButton");
    const DbValue stored = DataAccess::Instance()->GlobalValueGet(WinGoldenPass::ScrollPositionValueName);
    // The value is stored as a float, and -1 lies outside the 0 to 1 range of a scroll position,
    // so it cannot be mistaken for a real one.
    EXPECT_EQ(stored.GetKind(), DbValue::Kind::Single);
    EXPECT_EQ(stored.As<float>(), -1.0f);
    OpenTrack();
    // Item 5 of 6 is the first with a reward left: the track is scrolled to its bottom.
    EXPECT_FLOAT_EQ(NodeOf("Items").GetComponent<ScrollRect>()->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(GoldenPassWindowTest, TheIntroDecodesTheTracksArtWhileItIsReadForTheTrackThatOpensAsItCloses)
{
    using OrvelEngine::ResourceSystem::AtlasPicturesAhead;
    using OrvelEngine::ResourceSystem::ZipPacksManager;
    const auto decodingAhead = [] {
        return AtlasPicturesAhead::Decodes(OrvelEngine::ResourceSystem::ResourceType::UISprite,
                                           WinGoldenPass::SpritesGroup);
    };
    // Counted before the first intro opens, as the baseline to which the number of open packs must
    // return at the end.
    const std::size_t packs = ZipPacksManager::OpenPackCount();
    // The track is opened without settling because this runs as part of the intro's closing; the
    // `Settle` after `Close` carries both windows through.
    pass->mainButton = [this] { OpenTrack(false); };
    const Ref<WinGoldenPassIntro> intro = Open<WinGoldenPassIntro>({Value::OfObject(pass.get())});
    ASSERT_TRUE(intro);
    EXPECT_TRUE(decodingAhead()) << "while the player reads";
    intro->Close();
    Settle();
    ASSERT_TRUE(track) << "the intro's button opens the track";
    EXPECT_FALSE(decodingAhead()) << "the track took its art, and the intro went";
    EXPECT_THAT(Rows(), testing::SizeIs(pass->items.size()));
    track->Close();
    Settle();

    // An intro that closes without opening the track lets what it decoded go, with the packs it held open.
    pass->mainButton = nullptr;
    const Ref<WinGoldenPassIntro> again = Open<WinGoldenPassIntro>({Value::OfObject(pass.get())});
    EXPECT_TRUE(decodingAhead());
    again->Close();
    Settle();
    EXPECT_FALSE(decodingAhead());
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), packs);
}

TEST_F(GoldenPassWindowTest, EveryWindowOfThePassHasItsTextsInBothLanguages)
{
    pass->handledIndex = pass->index = 2;
    for (const char* language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        for (const char* name : {"WinGoldenPass", "WinGoldenPassPurchase", "WinGoldenPassIntro",
                                 "WinGoldenPassFinished", "WinGoldenPassHelp"})
        {
            const Ref<WindowAbstract> window = windows->OpenWindow(name, {Value::OfObject(pass.get())});
            ASSERT_TRUE(window) << name;
            Settle();
            EXPECT_THAT(BrokenTexts(), testing::IsEmpty()) << name << " " << language;
            KeepScreenshot(std::string(name) + "_" + language);
            // The windows are destroyed before the next one opens, so that the text check and the
            // screenshot see one window at a time.
            windows->DestroyAllWindows();
            StepFrames();
        }
        // The word of a pass paid after its run ended.
        const auto& strings = *LocaleManager::Instance();
        const std::string paid =
            Format(strings.GetString("common", GameEvents::GameEventGoldenPassInfo::PaidAfterEndText), 12);
        // Finding the number in the result proves that the translation kept its placeholder; a
        // text without one would format without it.
        EXPECT_NE(paid.find("12"), std::string::npos) << language;
        ASSERT_TRUE(windows->OpenWindow("Win1BtnDlg", {paid, strings.GetString("common", "BTN_OK")}));
        Settle();
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty()) << "Win1BtnDlg " << language;
        KeepScreenshot(std::string("GoldenPassPaidAfterEnd_") + language);
        windows->DestroyAllWindows();
        StepFrames();
    }
}

/// The main screen's tile of the pass, on the windows' canvas, over a manager that lists the pass while it runs.
class GoldenPassButtonTest : public GoldenPassWindowTest
{
protected:
    // The base constructor has already made the pass. The manager keeps bare pointers, so a test
    // that replaces `pass` has to refill `active` before building the tile.
    GoldenPassButtonTest()
    {
        Container::Register<GameEvents::IGameEventsManager>(manager);
        Container::Register<OrvelEngine::UI::Badges::IBadgeHandler>(
            std::make_shared<OrvelEngine::UI::Badges::BadgeHandler>());
        manager->active.push_back(pass.get());
    }

    Node& Tile()
    {
        // The event name here has to equal the fake's `name`, as the tile is tied to its pass by
        // that text. The frames stepped after instantiation let the components start before a test
        // reads them.
        const char* json = R"({"name": "PassTile", "components": [{"class": "RectTransform"}, {"class": "Button"},
            {"class": "OrvelButton"},
            {"class": "GoldenPassButton", "button": ".", "text": "Keys", "badge": ".", "EventName": "event_golden_pass"},
            {"class": "GoldenPassButtonBadge", "_badgeName": "gp_new_item", "_badgeIcon": "Disc", "_badgeText": "Count"}],
            "children": [{"name": "Keys", "components": [{"class": "RectTransform"}, {"class": "Text"}]},
                {"name": "Disc", "components": [{"class": "RectTransform"}],
                    "children": [{"name": "Count", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]}]})";
        Node& tile = Template::Parse("PassTile", json)->Instantiate(&windows->GetCanvas()->GetNode());
        StepFrames();
        return tile;
    }

    static std::string Keys(Node& tile) { return tile.FindDescendant("Keys")->GetComponent<Text>()->GetText(); }

    std::shared_ptr<Testing::FakeEventsManager> manager = std::make_shared<Testing::FakeEventsManager>();
};

TEST_F(GoldenPassButtonTest, TheTileCountsTheKeysTowardTheCurrentItemAndHidesWhenThePassEnds)
{
    pass = std::make_shared<FakePass>(std::vector<int>{5, 10, 25});
    manager->active = {pass.get()};
    pass->index = 1;
    pass->keys = 8;
    Node& tile = Tile();
    EXPECT_TRUE(tile.ActiveSelf());
    EXPECT_EQ(Keys(tile), "8/10");

    // Past the last item the tile shows the last cost twice.
    pass->index = 3;
    pass->keys = 4;
    // Writing the fields alone tells the tile nothing; the event makes it read them again. Index 3
    // is past the three items, so it shows 25/25 and not the 4 surplus keys.
    pass->keysChanged.Invoke();
    EXPECT_EQ(Keys(tile), "25/25");

    pass->finish.Invoke();
    EXPECT_FALSE(tile.ActiveSelf());
    // The expected error is announced before the click that logs it. After the finish the tile no
    // longer has a pass, so the click has nothing to open.
    Testing::ExpectError("GoldenPassButton: Event not assigned!");
    tile.GetComponent<GameEvents::GoldenPassButton>()->OnClick();
}

TEST_F(GoldenPassButtonTest, ATileWithoutARunningPassFindsTheOneStartedFromItsWindows)
{
    // The tile is built while no pass is listed, so it starts hidden and later has to look the
    // pass up again by itself.
    manager->active.clear();
    Node& tile = Tile();
    EXPECT_FALSE(tile.ActiveSelf());

    // The intro starts the pass and opens its track: the tile is there once a window closes.
    manager->active = {pass.get()};
    const auto window = OpenTrack();
    window->Close();
    Settle();
    EXPECT_TRUE(tile.ActiveSelf());
    EXPECT_EQ(Keys(tile), "0/5");
}

} // namespace
} // namespace Game::Windows
