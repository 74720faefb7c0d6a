/*
 * Checks the reward popups that rise over the board: how long they live, where they stand, how one
 * waits for another and how finished ones are used again. Each test throws a popup, takes it from
 * LastObject straight away and then lets time pass with Wait, so the figures in the waits add up
 * to the popup's age. The popups are children of the animator's node, made from three inactive
 * templates, and their animations run through a handler the fixture owns. When a popup ends it is
 * only hidden, so tests look at its active state, and a held reference may later show a different
 * reward.
 */
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/economy/collection_interfaces.h"
#include "game/events/board_game/rewards_animator.h"
#include "game/events/board_game/types.h"
#include "platform/objects/node.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/text/text.h"
#include "tests/support/log_watch.h"
#include "tests/support/widget_test.h"

#include <gtest/gtest.h>

namespace
{

using namespace Game::GameEvents::BoardGame;
using Platform::Node;
using Platform::Ref;

/// A popup template; `labels` are the text children it has.
std::string PopupJson(const std::string& name, bool text, bool caption)
{
    // Each label needs two pieces, the component's reference to it and the child node itself, so
    // the flags fill the placeholders in pairs. Every optional piece brings its own leading comma,
    // which leaves valid JSON when it is empty.
    return fmt::format(
        R"({{"name": "{0}", "active": false, "components": [{{"class": "RectTransform", "size": [100, 100]}},
            {{"class": "CanvasGroup"}}, {{"class": "PopupReward", "rImage": "Icon"{1}{2}, "canvasGroup": "."}}],
          "children": [{{"name": "Icon", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
            {{"class": "OrvelImage"}}]}}{3}{4}]}})",
        name, text ? R"(, "rText": "Text")" : "", caption ? R"(, "rCaption": "Caption")" : "",
        text ? R"(, {"name": "Text", "components": [{"class": "RectTransform"}, {"class": "Text"}]})" : "",
        caption ? R"(, {"name": "Caption", "components": [{"class": "RectTransform"}, {"class": "Text"}]})" : "");
}

class RewardsAnimatorTest : public Testing::WidgetTest
{
protected:
    RewardsAnimatorTest()
    {
        RegisterBoardGameTypes();
        // The gallery's strings have no score template or digit grouping; the values show as they are.
        Testing::AllowError("There is no such items group: 'common'");
        // The big template has no text label.
        Node& node = Add("Rewards", {0, 0, 800, 800},
                         R"({"class": "RewardsAnimator", "canvas": "..", "templateBig": "Big",
                             "templateLocal": "Local", "templateInfo": "Info", "root": "."})",
                         nullptr,
                         PopupJson("Big", false, false) + "," + PopupJson("Local", true, false) + "," +
                             PopupJson("Info", true, true));
        animator = node.GetComponent<RewardsAnimator>();
        // The animator gets a plain pointer, and the fixture's shared_ptr keeps the handler alive.
        // Member initializers run before this body, so the handler already exists here.
        animator->Initialize(handler.get());
    }

    static float Y(const Ref<PopupReward>& popup) { return popup->GetNode().LocalPosition().y; }
    static float Alpha(const Ref<PopupReward>& popup) { return popup->CanvasGroup()->Alpha(); }
    /// A popup that has gone is hidden, and kept for the next one.
    static bool Gone(const Ref<PopupReward>& popup) { return !popup || !popup->GetNode().ActiveSelf(); }
    // Counts every child of the animator's node, the three templates included, so tests compare it
    // with a count taken before the first throw.
    std::size_t Popups() const { return animator->GetNode().Children().size(); }

    std::shared_ptr<OrvelEngine::AnimationHandler> handler = std::make_shared<OrvelEngine::AnimationHandler>();
    Ref<RewardsAnimator> animator;
};

/// A card whose icon is one of the gallery's pictures.
class Card final : public Game::Collections::ICollectionItem
{
public:
    const std::string& Name() const override { return name; }
    const std::string& Caption() const override { return name; }
    int Stars() const override { return 1; }
    bool Opened() const override { return true; }
    int DupsQuantity() const override { return 0; }
    bool Restricted() const override { return false; }
    std::string ImageResKey() const override { return IconResKey(); }
    // The same key is used by the test to ask the resource manager whether the icon is still held.
    std::string IconResKey() const override { return "icons:star"; }
    Game::Collections::ICollection* Collection() const override { return nullptr; }
    void Add(const std::string&) override {}
    bool SpendDups(int) override { return false; }

private:
    std::string name = "card";
};

TEST_F(RewardsAnimatorTest, ACardsIconStaysLoadedWhileAnyPopupShowsIt)
{
    const auto manager = OrvelEngine::ResourceSystem::ResManagerProvider::GetManager<
        OrvelEngine::ResourceSystem::IGraphSpriteResManager>();
    ASSERT_TRUE(manager);
    const Card card;
    // The animator is asked for as the holder, not a popup. Several popups can thus depend on one
    // hold, and the end of the first must not release it.
    const auto held = [&] { return manager->HasResource(card.IconResKey(), animator.Get()); };
    animator->ThrowItem(card);
    const Ref<PopupReward> first = animator->LastObject();
    Wait(0.5);
    animator->ThrowItem(card);
    const Ref<PopupReward> second = animator->LastObject();
    ASSERT_NE(first.Get(), second.Get());
    EXPECT_TRUE(held());
    // 1.3 s after the start, the first popup has run its time while the second is only 0.8 s old.
    Wait(0.8);
    ASSERT_TRUE(Gone(first));
    ASSERT_FALSE(Gone(second));
    EXPECT_TRUE(held()) << "the second popup still shows the icon";
    EXPECT_TRUE(second->rImage->GetLoadedSprite());
    // The second popup is now 1.4 s old, so nothing shows the icon any longer.
    Wait(0.6);
    ASSERT_TRUE(Gone(second));
    EXPECT_FALSE(held()) << "let go with the last popup";
}

TEST_F(RewardsAnimatorTest, APopupRisesForItsLifeFadesAtItsEndAndGoes)
{
    // The Local template lives for one second. The checks fall at 0.75 s, still opaque, at 0.9 s,
    // half way through the fade, and at 1.1 s, when it is hidden.
    animator->ThrowCustom(RewardsAnimator::Templates::Local, 100, 300, "gold_icon", std::int64_t{10}, std::nullopt,
                          "common", OrvelEngine::ResourceSystem::ResourceType::UISprite);
    const Ref<PopupReward> local = animator->LastObject();
    ASSERT_TRUE(local);
    const float start = Y(local);
    Wait(0.75);
    EXPECT_GT(Y(local), start + 150);
    EXPECT_FLOAT_EQ(Alpha(local), 1);
    Wait(0.15);
    EXPECT_LT(Alpha(local), 1) << "fading from 0.8 s";
    Wait(0.2);
    EXPECT_TRUE(Gone(local)) << "gone after 1 s";

    // Thrown without a position, so it starts from the animator's base position. This popup lasts
    // longer than the Local one: still opaque at 0.95 s, fading at 1.15 s and gone by 1.3 s.
    animator->ThrowCurrency(Game::CurrencyValue{Game::CurrencyType::Gold, 20});
    const Ref<PopupReward> big = animator->LastObject();
    ASSERT_TRUE(big);
    EXPECT_FLOAT_EQ(Y(big), 50) << "from the base position";
    EXPECT_FALSE(big->rText) << "a template without a text label takes the value silently";
    Wait(0.95);
    EXPECT_FLOAT_EQ(Alpha(big), 1);
    Wait(0.2);
    ASSERT_TRUE(big);
    EXPECT_LT(Alpha(big), 1);
    // It has climbed 200 from its start at 50; the tolerance of 2 allows for frames that do not
    // end exactly on the checked time.
    EXPECT_NEAR(Y(big), 250, 2);
    Wait(0.15);
    EXPECT_TRUE(Gone(big));
}

TEST_F(RewardsAnimatorTest, APopupAtTheEdgeOfTheRootStandsWholeInsideIt)
{
    // The root spans 0 to 800 and the popups are 100 wide: a point nearer a side than 50 moves the popup in.
    for (const auto& [x, centre] : std::vector<std::pair<float, float>>{{0, 50}, {20, 50}, {400, 400}, {790, 750}})
    {
        SCOPED_TRACE(x);
        animator->ThrowInfo("Lap bonus!", "+100", x, 300);
        const Ref<PopupReward> popup = animator->LastObject();
        ASSERT_TRUE(popup);
        const Platform::Rect bounds = popup->GetNode().GetComponent<Platform::RectTransform>()->ScreenBounds();
        // At x = 790 the right edge would lie at 840, so the popup is moved 40 to the left and its
        // centre becomes 750. At 400 it fits and stays where it was asked for.
        EXPECT_FLOAT_EQ(bounds.Center().x, centre);
        EXPECT_GE(bounds.x, 0);
        EXPECT_LE(bounds.XMax(), 800);
    }
}

TEST_F(RewardsAnimatorTest, AHeldPopupWaitsHiddenForTheStoredOneThenPlaysItsOwnTime)
{
    animator->ThrowCustom(RewardsAnimator::Templates::Local, 100, 300, "gold_icon", std::int64_t{10}, std::nullopt,
                          "common", OrvelEngine::ResourceSystem::ResourceType::UISprite);
    const Ref<PopupReward> stored = animator->LastObject();
    animator->StoreLastObject();
    Testing::ExpectError(": StoreLastObject() called too fast!");
    // One popup is already stored and still playing, so this second call is refused with the error
    // and the stored one stays.
    animator->StoreLastObject();
    EXPECT_EQ(animator->StoredObject(), stored.Get());

    // Both flags start with the opposite of what is expected, so the checks at the end fail if the
    // callback never runs.
    bool finished = false;
    bool forcedEnd = true;
    animator->ThrowCustom(RewardsAnimator::Templates::Info, 100, 400, "gold_icon", std::string("+100"),
                          std::string("LAPS_BONUS"), "common", OrvelEngine::ResourceSystem::ResourceType::UISprite,
                          [&](bool forced) {
                              finished = true;
                              forcedEnd = forced;
                          });
    const Ref<PopupReward> held = animator->LastObject();
    // Acts on the last popup thrown, so it has to follow the throw of the one that is to wait.
    animator->SetLastObjectAfterStored();
    EXPECT_FALSE(held->GetNode().ActiveSelf());
    EXPECT_EQ(held->rCaption->GetText(), "LAPS_BONUS");
    const float start = Y(held);
    // The stored popup is 0.9 s old and still alive, so the held one must not have moved.
    Wait(0.9);
    EXPECT_FLOAT_EQ(Y(held), start) << "paused while it waits";
    // At 1.1 s the stored popup has ended, which clears the stored slot and shows the held one.
    Wait(0.2);
    EXPECT_TRUE(Gone(stored));
    EXPECT_FALSE(animator->StoredObject());
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->GetNode().ActiveSelf());
    // 1.9 s have passed since the throw, but the held popup began only when the stored one ended
    // at about 1 s, so it is still playing.
    Wait(0.8);
    EXPECT_FALSE(Gone(held)) << "it plays its whole second after the wait";
    Wait(0.3);
    EXPECT_TRUE(Gone(held));
    EXPECT_TRUE(finished);
    // An animation that runs to its end reports false; true is reported for one that was
    // cancelled.
    EXPECT_FALSE(forcedEnd);

    // With nothing stored, holding back does nothing.
    animator->ThrowCurrency(Game::CurrencyValue{Game::CurrencyType::Diamonds, 2}, 50, 50);
    animator->SetLastObjectAfterStored();
    EXPECT_TRUE(animator->LastObject()->GetNode().ActiveSelf());
}

TEST_F(RewardsAnimatorTest, ACancelledPopupGoesAndSaysItWasCutShort)
{
    // An empty optional tells a callback that never came from one that reported false.
    std::optional<bool> forcedEnd;
    animator->ThrowCustom(RewardsAnimator::Templates::Big, 0, 0, "gold_icon", std::int64_t{5}, std::nullopt, "common",
                          OrvelEngine::ResourceSystem::ResourceType::UISprite,
                          [&](bool forced) { forcedEnd = forced; });
    const Ref<PopupReward> popup = animator->LastObject();
    Wait(0.3);
    handler->CancelAll();
    // The wait is two frames, not the rest of the popup's life: at about 0.3 s it would still be
    // showing if it had not been cancelled.
    StepFrames(2);
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(forcedEnd, true);

    Testing::ExpectError("There is no info for currency 'Unknown'!");
    // A default value has the currency type Unknown, for which there is no picture to show. The
    // error is logged and no popup is thrown.
    animator->ThrowCurrency(Game::CurrencyValue{});
    EXPECT_FALSE(animator->LastObject());
}

TEST_F(RewardsAnimatorTest, APopupThatHasGoneIsThrownAgainAsANewOne)
{
    const auto throwLocal = [&](const std::string& value) {
        animator->ThrowCustom(RewardsAnimator::Templates::Local, 100, 300, "gold_icon", value, std::nullopt, "common",
                              OrvelEngine::ResourceSystem::ResourceType::UISprite);
        // The result is a Ref taken at once, because the next throw changes what LastObject
        // returns.
        return Ref<PopupReward>(animator->LastObject());
    };
    // Taken before any throw, so it counts the templates alone.
    const std::size_t templates = Popups();
    const Ref<PopupReward> first = throwLocal("+10");
    const float start = Y(first);
    Wait(0.5);
    // The first popup is only half way through its second and cannot be taken again, so another
    // has to be made.
    const Ref<PopupReward> second = throwLocal("+20");
    EXPECT_NE(first.Get(), second.Get()) << "two at once";
    // The popups are now 1.7 s and 1.2 s old, so both are hidden and free to be used again.
    Wait(1.2);
    ASSERT_TRUE(Gone(first) && Gone(second));
    EXPECT_FALSE(animator->LastObject()) << "nothing to store once the last one has gone";
    // There is no last popup to store, so the call leaves the stored slot empty.
    animator->StoreLastObject();
    EXPECT_FALSE(animator->StoredObject());

    const Ref<PopupReward> again = throwLocal("+30");
    // Either of the two hidden popups will do; the test does not fix which one is taken first.
    EXPECT_TRUE(again.Get() == first.Get() || again.Get() == second.Get());
    EXPECT_EQ(Popups(), templates + 2) << "no new popup";
    EXPECT_TRUE(again->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(again), 1) << "faded out before, shown whole again";
    EXPECT_FLOAT_EQ(Y(again), start) << "from where it was thrown";
    EXPECT_EQ(again->rText->GetText(), "+30");
    // One of the pair is in use again, so this throw must take the other and still add no child.
    const Ref<PopupReward> another = throwLocal("+40");
    EXPECT_TRUE(another.Get() == first.Get() || another.Get() == second.Get());
    EXPECT_NE(another.Get(), again.Get());
    EXPECT_EQ(Popups(), templates + 2);
    // Later children are drawn over earlier ones, so a popup that is used again has to move to the
    // end of the list.
    EXPECT_EQ(animator->GetNode().Children().back(), &another->GetNode()) << "over those before it";
    Wait(1.1);
    EXPECT_TRUE(Gone(again) && Gone(another));

    // An Info popup thrown with a picture and then without one shows the template's picture, as a new one would.
    const Ref<PopupReward> pictured = [&] {
        animator->ThrowCustom(RewardsAnimator::Templates::Info, 100, 400, "gold_icon", std::string("+100"),
                              std::string("LAPS_BONUS"), "common", OrvelEngine::ResourceSystem::ResourceType::UISprite);
        return Ref<PopupReward>(animator->LastObject());
    }();
    Wait(1.1);
    animator->ThrowInfo("CAPTION", "text", 100, 400);
    // The same popup must come back, or the checks below would pass on a fresh copy of the
    // template without testing the reset.
    ASSERT_EQ(animator->LastObject(), pictured.Get());
    // ThrowInfo is given no picture, so the gold icon from the previous throw has to be replaced
    // by the template's own sprite.
    EXPECT_EQ(pictured->rImage->Sprite(), animator->templateInfo->rImage->Sprite());
    EXPECT_EQ(pictured->rCaption->GetText(), "CAPTION");
}

} // namespace
