/*
 * Drives the scenes of the locations pack with taps, drags and Lua snippets, and checks items,
 * camera, stored messages and the inventory. Many checks read the trace, the lines that the pack's
 * Lua hooks print and LocationsTest collects. TakeTrace() hands them over and empties the list, so
 * a test first takes what earlier steps have left when it wants to see one step alone. The fixture
 * begins each test with the garden switched to and the trace empty. Tests that call RestartGame()
 * compare what was saved with what was only held in memory.
 */
#include "engine/media/cameras/camera_manager.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/scenes/base/layout_position.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "engine/scenes/items/scene_item_button.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "platform/input/input.h"
#include "tests/game/scenes/locations_test.h"

using namespace OrvelEngine;
using namespace Testing;
using CameraTools::CameraManager;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class Location : public LocationsTest
{
protected:
    // Drops the lines left by the chapter's loading and by the switch, so that a test's first
    // TakeTrace() holds only what came after them.
    Location()
    {
        EXPECT_TRUE(Switch("garden"));
        TakeTrace();
    }

    // Expects exactly one new trace line and returns what follows its first space: "garden.OnClick
    // apple" gives "apple", and a tap that hits no item gives "nil". Lines left over from earlier
    // steps make the count wrong, so the trace must be empty before the call.
    std::string ItemTappedAt(Vector2 world)
    {
        Tap(world);
        const Lines lines = TakeTrace();
        return lines.size() == 1 ? lines[0].substr(lines[0].find(' ') + 1) : "no single click";
    }

    static ILocationMessageDispatcher& Messages() { return *Container::Get<ILocationMessageDispatcher>(); }
    static Vector2 Eye() { return CameraManager::MainCamera()->GetNode().Position().XY(); }
};

TEST_F(Location, TapsFindTheTopmostItemThatTakesThem)
{
    EXPECT_EQ(ItemTappedAt({550, 750}), "apple");
    EXPECT_EQ(ItemTappedAt({610, 750}), "hedge");
    EXPECT_EQ(ItemTappedAt({860, 750}), "hedge") << "A near miss counts";
    EXPECT_EQ(ItemTappedAt({1100, 1200}), "nil");

    // Apple and hedge both cover {550, 750}. Raising the hedge gives it the tap, and disabling it
    // lets the tap reach the apple again.
    Run("garden", "this:SetItemTopOrder('hedge')");
    EXPECT_EQ(ItemTappedAt({550, 750}), "hedge");
    // The upper-case name finds the same item: lookups by name ignore case.
    Run("garden", "this:GetItem('HEDGE'):Disable()");
    EXPECT_EQ(ItemTappedAt({550, 750}), "apple");
    // The apple measures 100 by 100, so at { 1050, 1150 } its middle lies on {1100, 1200}, the
    // point where the earlier tap found nothing.
    Run("garden", "this:GetItem('apple').Position = { 1050, 1150 }");
    EXPECT_EQ(ItemTappedAt({1100, 1200}), "apple");

    // With the events off, only the polygons named here still take taps. The two taps below
    // together leave one callback line and the bell's click, and none from the apple, though it
    // lies under the first tap.
    Run("garden", R"(local polygons = this.SceneItemsCollection.PolygonsController
                     polygons.EventsEnabled = false
                     assert(polygons:SetAllowedPolygonNames(function() print("trace: allowed") end, { "Bell" })))");
    Tap({1100, 1200});
    Tap({950, 350});
    EXPECT_THAT(TakeTrace(), ElementsAre("allowed", "garden.OnClick bell"));

    scenes->PushToLostFocus();
    Tap({950, 350});
    // Losing the focus can itself leave lines such as "garden.OnFocusLost", so the check is that
    // the click is absent and not that the trace is empty.
    EXPECT_THAT(TakeTrace(), testing::Not(testing::Contains("garden.OnClick bell")));
}

TEST_F(Location, ItemsTurnAboutAPointFromTheirDefaultPose)
{
    auto& apple = Item<SceneItemSprite>("apple");
    EXPECT_EQ(Item<ISceneItem>("tree").Position(), (Vector2{100, 600})) << "The layout list places it";
    // A node that the layout list has no entry for: ApplyPosition() must log the error and leave
    // it at {1, 2}.
    Node& stray = Node::Create("stray", Item<SceneItemSprite>("tree").GetNode().Parent());
    stray.SetPosition({1, 2});
    ExpectError("LayoutPosition: Can't get resolution info for object 'stray'!");
    stray.AddComponent<LayoutPosition>().ApplyPosition();
    EXPECT_EQ(stray.Position(), (Vector2{1, 2}));
    EXPECT_EQ(apple.CenterPosition(), (Vector2{550, 750}));

    // Called twice because the angle counts from the default pose and must not add up. The centre
    // {550, 750} lies {50, -250} from the pivot; a turn by 90 makes that {250, 50}, which is {750,
    // 1050}. A second turn on top of it would end at {450, 1250}. Position() keeps reporting the
    // unturned {500, 700}.
    apple.SetAngle({500, 1000}, 90);
    apple.SetAngle({500, 1000}, 90);
    EXPECT_LT(Distance(apple.Position(), {500, 700}), 0.01f);
    EXPECT_LT(Distance(apple.CenterPosition(), {750, 1050}), 0.01f);
    EXPECT_EQ(ItemTappedAt({750, 1050}), "apple");

    // Adds more changes to the turn, so that a single ResetToDefault() has to undo them all. The
    // final tap proves both place and order, since the hedge covers that point too.
    apple.SetAlpha(0.5f);
    apple.SetHighlightIntensity(0.5f);
    apple.SetOrderInLayer(0);
    EXPECT_EQ(apple.HighlightIntensity(), 0.5f);
    apple.ResetToDefault();
    EXPECT_EQ(apple.Alpha(), 1);
    EXPECT_EQ(apple.HighlightIntensity(), 0);
    EXPECT_EQ(ItemTappedAt({550, 750}), "apple");
}

TEST_F(Location, AButtonShowsItsPressedItemWhileItIsHeld)
{
    auto& bell = Item<SceneItemButton>("bell");
    const Node& rung = *bell.SceneObject().Find("rung");
    EXPECT_FALSE(rung.ActiveSelf());
    // Press and release are sent separately so that the state in between can be checked, with
    // frames stepped after each to let the input be handled.
    Input::PressFinger(0, CameraManager::WorldToScreenPoint({950, 350}));
    StepFrames(2);
    EXPECT_EQ(bell.CurState(), SceneItemButton::State::Pressed);
    EXPECT_TRUE(rung.ActiveSelf());
    Input::ReleaseFinger(0);
    StepFrames(2);
    EXPECT_FALSE(rung.ActiveSelf());
}

TEST_F(Location, TheCameraFollowsDragsAndPinchesWithinTheScene)
{
    EXPECT_EQ(Eye(), (Vector2{810, 720}));
    // Dragging from x 900 to 750 moves the eye 150 the other way, from 810 to 960. The change of
    // 60 in y has no effect.
    Drag({900, 200}, {750, 260});
    EXPECT_EQ(Eye(), (Vector2{960, 720}));
    // Another 700 would put the eye at 1660. It stops at 1215, the scene's width of 1620 less half
    // a view of 405, where the view ends at the scene's edge.
    Drag({1300, 200}, {600, 200});
    EXPECT_EQ(Eye(), (Vector2{1620 - 405, 720}));

    Input::PressFinger(0, {270, 470});
    Input::PressFinger(1, {270, 490});
    // The fingers start 20 apart and end 880 apart, 44 times as far, yet the scale stops at its
    // limit of 2.5. Each pass steps a frame before it moves the fingers, so the last move needs
    // the extra StepFrames() after the loop.
    for (float spread = 40; spread < 480; spread += 40)
    {
        StepFrames();
        Input::MoveFinger(0, {270, 480 - spread});
        Input::MoveFinger(1, {270, 480 + spread});
    }
    StepFrames();
    EXPECT_FLOAT_EQ(SceneNamed("garden")->Scale(), 2.5f);
}

TEST_F(Location, AWindowOpenedDuringActivationKeepsTheFocusUntilItCloses)
{
    // Loaded without being switched to: Run() needs the yard's script, but the hook must be
    // replaced before the yard is activated.
    ASSERT_TRUE(Load("yard"));
    Run("yard", "function extern_OnActivate() this.ScenesManager:PushToLostFocus() end");
    ASSERT_TRUE(Switch("yard"));
    EXPECT_FALSE(SceneNamed("yard")->InFocus());
    scenes->PopFromLostFocus();
    // Clears the lines of the switch, since ItemTappedAt() accepts only a single one.
    TakeTrace();
    EXPECT_EQ(ItemTappedAt({400, 700}), "gate");
}

TEST_F(Location, MessagesWaitForTheirSceneOverARestartAndArriveOnce)
{
    // The garden is the current scene, so its message arrives at once, with nil for the value left
    // out. The yard is not, so its messages are stored.
    Messages().SendMessage("garden", "now");
    EXPECT_THAT(TakeTrace(), ElementsAre("garden.OnMessage now nil"));
    Messages().SendMessage("yard", "hello");
    Messages().SendMessage("yard", "gift", "it's \"1\"");
    Messages().SendMessage("yard", "gift", "2");
    // Cancelling takes the later of the two gifts: "2" goes, and the first one stays in the stored
    // list.
    Messages().CancelMessage("yard", "gift");
    EXPECT_THAT(TextsOf(DataRequesterLocal::Instance()->GetNamedData("SceneMessagesGet", "yard"), "value"),
                ElementsAre(R"([["hello",null],["gift","it's \"1\""]])"));

    // The first visit after a restart delivers both messages. The second finds none, because
    // delivery has removed them from the save as well.
    for (const int expected : {2, 0})
    {
        RestartGame();
        ASSERT_TRUE(Switch("yard"));
        Lines messages = TakeTrace();
        std::erase_if(messages, [](const std::string& line) { return !line.starts_with("yard.OnMessage"); });
        const Lines all{"yard.OnMessage hello nil", "yard.OnMessage gift it's \"1\""};
        EXPECT_EQ(messages, Lines(all.begin(), all.begin() + expected));
    }
}

TEST_F(Location, AStoredMessageLeavesItsRecordInTheCommitOfWhatItsHandlerWrites)
{
    // A "run" message carries Lua code that the scene's script executes, so this handler writes to
    // the same database that holds the message.
    Messages().SendMessage("yard", "run", R"(import("DataAccess").Instance:GlobalValueSet("delivered", 1))");

    // What a kill would leave on disk after each commit of the visit: the handler's write and the message still kept.
    bool deliveredAndKept = false;
    const Callback<void()> onCommit = [&] {
        const bool delivered = DataAccess::Instance()->GlobalValueTryGet("delivered").has_value();
        const Lines kept = TextsOf(DataRequesterLocal::Instance()->GetNamedData("SceneMessagesGet", "yard"), "value");
        const bool stillKept = std::ranges::any_of(kept, [](const std::string& text) { return !text.empty(); });
        // Stays true once set, so that a later commit cannot hide an earlier one that held both. A
        // restart from such a state would deliver the message a second time.
        deliveredAndKept = deliveredAndKept || (delivered && stillKept);
    };
    DataRequesterLocal::Instance()->OnCommitted.AddListener(onCommit);
    ASSERT_TRUE(Switch("yard"));
    // The callback refers to this function's locals and must not stay registered after they are
    // gone.
    DataRequesterLocal::Instance()->OnCommitted.RemoveListener(onCommit);

    // Without this, the check below would also pass if the handler had never run.
    EXPECT_TRUE(DataAccess::Instance()->GlobalValueTryGet("delivered").has_value());
    EXPECT_FALSE(deliveredAndKept);
}

TEST_F(Location, AHandlerMayCancelMessagesAndDamagedOnesAreDropped)
{
    // The handler cancels its own message while that is being delivered, and another that is still
    // queued. The queue changes during its own delivery, yet "third" must arrive exactly once.
    Messages().SendMessage("yard", "run", R"(
        local messages = import("Container").Get("OrvelEngine.ILocationMessageDispatcher")
        messages:CancelMessage("yard", "run")
        messages:CancelMessage("yard", "second"))");
    Messages().SendMessage("yard", "second");
    Messages().SendMessage("yard", "third");
    ASSERT_TRUE(Switch("yard"));
    EXPECT_EQ(LogCount("yard.OnMessage second nil"), 0);
    EXPECT_EQ(LogCount("yard.OnMessage third nil"), 1);

    // Well-formed JSON, but its entry is not a pair of name and value as in a stored message. The
    // list is given up with the error, and a message sent afterwards still gets through.
    DataRequesterLocal::Instance()->ExecuteNamed("SceneMessagesInsert", "garden", "[[1]]");
    ExpectError("Couldn't deserialize data for scene 'garden'!");
    Messages().SendMessage("garden", "fresh");
    ASSERT_TRUE(Switch("garden"));
    EXPECT_EQ(LogCount("garden.OnMessage fresh nil"), 1);
}

TEST_F(Location, TheInventoryHoldsEachNameOnceAndSavesOnlyWhenAsked)
{
    const auto names = [] {
        Lines held;
        for (int index = 0; index < Inventory::Instance()->Count(); ++index)
        {
            held.push_back(Inventory::Instance()->Get(index)->Name());
        }
        return held;
    };
    // The second argument true saves the change at once; "feather" is added without it and stays
    // in memory only. Removing "ROPE" takes out "rope", which leaves lamp, key, feather.
    Run("garden", R"(local inventory = import("Inventory").Instance
                     for _, name in ipairs({ "lamp", "key", "rope" }) do inventory:Add(name, true) end
                     inventory:Add("feather")
                     inventory:Remove("ROPE", true)
                     assert(inventory.KEY.Name == "key" and inventory[0].Name == "lamp"))");

    ExpectError("Inventory: Can't perform add/insert operation. Item \"Key\" exists.");
    EXPECT_FALSE(Inventory::Instance()->Replace("lamp", std::make_shared<InventoryItem>("Key")));
    // Unlike "Key" above, this name clashes only with the very item being replaced, so it is
    // allowed.
    EXPECT_TRUE(Inventory::Instance()->Replace("feather", std::make_shared<InventoryItem>("Feather")));
    ExpectError("Inventory index (3) out of range.");
    // With three items the valid indices are 0 to 2, so even inserting right behind the last one
    // is refused.
    Inventory::Instance()->Insert(3, "last");
    EXPECT_TRUE(Inventory::Instance()->Exchange("lamp", "key"));
    EXPECT_THAT(names(), ElementsAre("key", "lamp", "Feather"));
    ExpectError("Inventory: Item name is empty or null.");
    Inventory::Instance()->Add("");
    ExpectError("Inventory: Inventory item is null.");
    Inventory::Instance()->Add(Inventory::ItemPtr());
    ExpectError("Inventory: Can't found item with name \"rope\" in inventory.");
    Inventory::Instance()->Remove("rope");
    EXPECT_THAT(names(), ElementsAre("key", "lamp", "Feather"));

    RestartGame();
    // Back to the last saved state: the removal of the rope was saved, while the feather, its
    // replacement and the exchange were not.
    EXPECT_THAT(names(), ElementsAre("lamp", "key"));
}

TEST_F(Location, AQuestItemFindsItsArtOnceThatIsLoadedAndCanBeCopiedForCarrying)
{
    Inventory::Instance()->Add("lamp");
    const auto lamp = Inventory::Instance()->Get("lamp");
    EXPECT_FALSE(lamp->IsQuestItem() || lamp->Description());
    {
        const InventoryItem plain(*lamp);
        EXPECT_FALSE(plain.SceneItem());
        EXPECT_FALSE(plain.PolygonePaths());
        ExpectError("InventoryItem: Can't clone not quest item \"lamp\".");
        ExpectError("InventoryItem: Can't get polygone paths from item \"lamp\".");
    }

    ASSERT_TRUE(Load("shed_quest_items"));
    // The lamp was fetched before the art was loaded. The update has to show through that same
    // pointer, so the item is changed in place and not replaced.
    Inventory::Instance()->UpdateResourceKeys();
    EXPECT_TRUE(lamp->IsQuestItem());
    EXPECT_EQ(lamp->IconResourceKey()->FullKey(), "shed_quest_items:lamp_icon");
    EXPECT_EQ(lamp->Description(), "An old lamp");

    InventoryItem carried(*lamp);
    EXPECT_EQ(carried.SortingLayer(), Layer::OverUI);
    EXPECT_EQ(carried.SceneItem()->NativeSize(), (Vector2{128, 128}));
    // The paths hold whole numbers, so the quarter units do not show in the result.
    carried.SetPosition({100.25f, 100.25f});
    // The garden's camera stands 405 units to the right of the top camera.
    EXPECT_EQ(carried.PolygonePaths().value()[0][0], (Vector2Int{508, 96}));
}

TEST_F(Location, ASceneWithoutACursorCarriesNothing)
{
    auto& apple = Item<SceneItemSprite>("apple");
    SceneNamed("garden")->SetItemOnCursor(&apple);
    EXPECT_FALSE(SceneNamed("garden")->IsItemOnCursor());
    EXPECT_EQ(apple.SortingLayer(), Layer::Main) << "nothing was lifted for carrying";
}

} // namespace
