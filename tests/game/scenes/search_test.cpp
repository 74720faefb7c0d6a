/*
 * Plays the hidden object search on a real scene, its task panel, cursor, hints and inventory. A
 * test sets Lua globals in the attic's script through Run or Enter, switches to the attic so that
 * the activation reads them, then taps or calls the location and compares the trace, the panel
 * texts and the item states. The globals outlive a visit, so a test that changes its mind sets
 * them to nil, and a new choice of items needs leaving the attic and coming back. The scripts
 * print lines with a prefix that the fixture's console listener collects.
 */
#include "engine/core/container.h"
#include "engine/input/ui_panels_handler.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/ho/hints_manager.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "engine/scenes/tasks/task_panel.h"
#include "game/app/types.h"
#include "game/scenes/game_chapters.h"
#include "game/scenes/ho/game_cursor.h"
#include "game/scenes/ho/game_panel.h"
#include "game/scenes/ho/ho_location.h"
#include "platform/core/console.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/graphics/window/window.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/scene_test.h"
#include "tests/support/virtual_display.h"

using namespace OrvelEngine;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

namespace
{

/// The attic of the pack "search", with its panel. Its script reports its hooks, and takes steering globals by the
/// message "run".
class Search : public SceneTest
{
protected:
    using Lines = std::vector<std::string>;

    // The listener is added before StartGame(), so the hooks of the first load are heard too.
    Search() : SceneTest("test-content/search", Game::RegisterGameTypes)
    {
        // Only marked messages are kept, without their mark: "trace: found cup" is stored as
        // "found cup". Other log output never reaches the comparisons.
        listener = Console::AddListener([this](const LogEntry& entry) {
            constexpr std::string_view Prefix = "trace: ";
            if (entry.message.starts_with(Prefix))
            {
                trace.emplace_back(entry.message.substr(Prefix.size()));
            }
        });
        StartGame();
    }

    // The listener captures this, so it must go before the fixture does.
    ~Search() override { Console::RemoveListener(listener); }

    // The managers are registered first because the chapter is loaded through the one in the
    // container. After Restart() a test calls this again to get fresh ones. The panel's scene is
    // turned on by hand, since a search lists its tasks there.
    void StartGame()
    {
        Container::Register<UIPanels::IUIPanelsHandler>(std::make_shared<UIPanels::UIPanelsHandler>());
        Container::Register<Chapters::IChaptersManager>(std::make_shared<Game::Chapters::GameChaptersManager>());
        EXPECT_TRUE(Container::Get<Chapters::IChaptersManager>()->LoadChapter("search"));
        EXPECT_TRUE(StepUntil([this] { return !scenes->IsLoading(); }));
        scenes->SceneSetActive(Game::GamePanel::SceneName, true);
    }

    /// Steers the next activation, then enters the attic.
    void Enter(const std::string& setup = "")
    {
        // Without a setup the globals of the previous visit stay in force.
        if (!setup.empty())
        {
            Run(setup);
        }
        ASSERT_TRUE(Switch("attic_search"));
        // Drops the lines of the entry itself. A test that wants the hooks fired on entering has
        // to call Switch() directly.
        trace.clear();
    }

    // The attic must be loaded, for the code travels to it as a message. It runs at once, but
    // globals that steer the choice of items take effect with the next activation.
    void Run(const std::string& code) const
    {
        SceneNamed<HO::AbstractHoLocation>("attic_search")->OnMessage("run", code);
    }

    // Looked up anew on each call, so no reference is carried over a restart.
    HO::AbstractHoLocation& Attic() const { return *Ref(SceneNamed<HO::AbstractHoLocation>("attic_search")); }
    ISceneItem& Item(const std::string& name) const { return *Ref(Attic().GetItem(name)); }

    // Inactive items are skipped: they still wait for a free slot or have no task to show. The
    // cast to a reference throws if an active item is not a text.
    std::vector<std::string> TaskTexts() const
    {
        std::vector<std::string> texts;
        for (TaskSystem::IPanelItem* item : Ref(Game::GamePanel::Find())->Items(Game::GamePanel::TasksContentName))
        {
            if (item->Active())
            {
                texts.push_back(dynamic_cast<TaskSystem::ITaskText&>(*item).Text());
            }
        }
        return texts;
    }

    // Goes through the input like a player's tap, so the item must be in view and uncovered at its
    // centre. PickItem() skips that way.
    void TapItem(const std::string& name) { Tap(Item(name).CenterPosition()); }

    // Hands the lines over and leaves the trace empty, so successive calls see separate stretches
    // of the game.
    Lines TakeTrace() { return std::exchange(trace, {}); }

private:
    Lines trace;
    Console::ListenerId listener;
};

TEST_F(Search, AVisitSearchesWhatIsInViewAndClearOfThePanelOneMemberPerSetAndWaitsForFreeSlots)
{
    Enter("high = true include = { 'box' }");
    const auto& found = Attic().ItemsToFind();
    // Stops the test here if the list is empty, as front() needs an element.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "box") << "An item included high leads the list";
    EXPECT_THAT(found, Not(Contains("far"))) << "It lies above the view";
    EXPECT_THAT(found, Not(Contains("under_panel"))) << "The panel covers it";
    EXPECT_FALSE(Item("far").Active());
    // The lamps form one set, and the sum is 1 only if exactly one of them is shown. Which one is
    // left open.
    EXPECT_EQ(static_cast<int>(Item("lamp_1").Active()) + static_cast<int>(Item("lamp_2").Active()), 1);
    EXPECT_EQ(Attic().ItemsToFindTotal(), 6) << "box, cup, jars, pen, cap and a lamp";
    // Six are searched and the panel shows four at a time.
    EXPECT_EQ(TaskTexts().size(), 4u) << "Two wait for a slot";

    // The shelf on the box draws over half of it, and only the rest counts.
    EXPECT_EQ(PolygonClipper::Area(Attic().CutPolygons().at(Item("box").Id()).paths), 200.0 * 100);
}

TEST_F(Search, AGroupCountsDownAndTheSearchEndsOnceTheLastMarkHasPlayed)
{
    // The two jars form one group and count as one of the two things to find, so the panel has two
    // entries for three objects.
    Enter("amount = 2 include = { 'jars', 'cup' }");
    EXPECT_THAT(TaskTexts(), UnorderedElementsAre("2 jars", "Cup"));

    TapItem("jar_a");
    EXPECT_THAT(TakeTrace(), ElementsAre("attic_search.OnPickItem jar_a"));
    EXPECT_THAT(TaskTexts(), UnorderedElementsAre("1 jar", "Cup"));
    EXPECT_TRUE(Item("jar_a").Disabled());
    TapItem("jar_b");
    // Lets the marks of both jars play out, so that only the cup's mark is still running after the
    // last find.
    StepFrames(30);
    // The last find completes the search at once; all is found once its mark has played.
    Attic().PickItem(&Item("cup"));
    // The search completes inside the pick, before the pick's own hook is reported, so
    // SearchComplete stands ahead of the cup.
    EXPECT_THAT(TakeTrace(), ElementsAre("attic_search.OnPickItem jar_b", "attic_search.SearchComplete",
                                         "attic_search.OnPickItem cup"));
    EXPECT_TRUE(Attic().IsSearchCompleted());
    StepFrames(30);
    EXPECT_THAT(TakeTrace(), ElementsAre("attic_search.AllObjectsFound"));
    // Three picks make two finds, because the jars count once.
    EXPECT_EQ(Attic().ItemsFound(), 2);
}

TEST_F(Search, AVisitWithNothingToSearchEndsAtOnce)
{
    Run("amount = 0");
    // Switch() is used in place of Enter(), which would clear the very hooks that are checked
    // here.
    ASSERT_TRUE(Switch("attic_search"));
    const Lines lines = TakeTrace();
    EXPECT_THAT(lines, Contains("attic_search.SearchComplete"));
    EXPECT_THAT(lines, Contains("attic_search.AllObjectsFound"));
    EXPECT_THAT(TaskTexts(), IsEmpty());
}

TEST_F(Search, AMarkCutShortByLeavingNeitherRefillsNorSpoilsTheNextVisit)
{
    Enter("amount = 1 include = { 'cup' }");
    // Leaves right after the last find, while its mark is still playing. The 30 frames after the
    // switch are as many as a mark is given elsewhere, so a late end would show in the trace.
    Attic().PickItem(&Item("cup"));
    ASSERT_TRUE(Load("attic_quest_items"));
    ASSERT_TRUE(Switch("attic_quest_items"));
    StepFrames(30);
    EXPECT_THAT(TakeTrace(), Not(Contains("attic_search.AllObjectsFound")));

    // The new visit has to reach its own end, undisturbed by the mark left over from the cup.
    Enter("amount = 1 include = { 'pen' }");
    TapItem("pen");
    StepFrames(30);
    EXPECT_THAT(TakeTrace(), Contains("attic_search.AllObjectsFound"));
}

TEST_F(Search, FourQuickMissesGiveThePenaltyButASlowerFourthDoesNot)
{
    Enter("amount = 1 include = { 'cup' }");
    // A point where no object lies, so each tap counts as a miss.
    const Vector2 empty{700, 500};
    // Waits for the first frame at or after the given second, then taps. The times are offsets
    // from one start, so the small delays do not add up.
    const auto missAt = [&](double second) {
        EXPECT_TRUE(StepUntil([&] { return Time::Now() >= second; }, 30));
        Tap(empty);
    };
    const double start = Time::Now();
    // The fourth miss is measured against the first: 5.1 - 0.0 is too long for a penalty. With the
    // next miss the window moves on, and 5.5 - 1.0 = 4.5 is short enough.
    for (const double at : {0.0, 1.0, 2.0, 5.1})
    {
        missAt(start + at);
    }
    EXPECT_THAT(TakeTrace(), Not(Contains("attic_search.OnPenaltyForBadClicks")));
    missAt(start + 5.5);
    EXPECT_THAT(TakeTrace(), Contains("attic_search.OnPenaltyForBadClicks")) << "5.5 is compared with 1";

    // A find restarts the count.
    for (const double at : {6.0, 6.2, 6.4})
    {
        missAt(start + at);
    }
    // Without the find, the miss at 6.8 would be the fourth within 0.8 seconds. The three before
    // it bring no penalty either, although 6.0 is only 4 seconds after the miss at 2.0: the
    // penalty has closed that series.
    TapItem("cup");
    missAt(start + 6.8);
    EXPECT_THAT(TakeTrace(), Not(Contains("attic_search.OnPenaltyForBadClicks")));
}

TEST_F(Search, FoundItemsAreSavedAndTheNextVisitHearsOfThem)
{
    Enter("amount = 2 include = { 'cup', 'pen' }");
    // Finds reach the store only through this call. The restart then shows that they are read back
    // from there and not from memory.
    Attic().SerializeFoundItems();
    Restart();
    StartGame();
    // The random hook serves as a probe: it receives the keys found so far and prints them under
    // the trace mark. They are sorted because their order is not part of the check, and the empty
    // table leaves nothing to search.
    Enter("random = function(candidates, found) table.sort(found) print('trace: found ' .. table.concat(found, ',')) "
          "return {} end");
    Run("");
    // Enter() has cleared the line of its own visit, so the attic is left and entered once more.
    ASSERT_TRUE(Switch("attic_quest_items"));
    ASSERT_TRUE(Switch("attic_search"));
    EXPECT_THAT(TakeTrace(), Contains("found cup,pen"));

    Attic().ClearFoundItems();
    ASSERT_TRUE(Switch("attic_quest_items"));
    ASSERT_TRUE(Switch("attic_search"));
    // Contains compares whole lines, so "found " matches only an empty list and not "found
    // cup,pen".
    EXPECT_THAT(TakeTrace(), Contains("found "));
}

TEST_F(Search, WhatAnUndoneCallFoundOrMovedThroughTheBagIsAsStored)
{
    Enter("amount = 2 include = { 'cup', 'pen' }");
    // The flag decides whether the item is stored: the key is, the lamp lives in memory only. The
    // undo must treat the two differently.
    Inventory::Instance()->Add("key", true);
    Inventory::Instance()->Add("lamp");
    {
        // Stands for a search's payment, or a lock's opening, that ends in an error inside the action.
        const TransactionScope action;
        // One failure gives two errors, the script's own and that of the message which carried it.
        ExpectError("the lock jams");
        ExpectError("Message (run");
        // Changes three things before it fails: the stored finds, an item taken out and an item
        // put in. When the scope ends, both the store and the bag in memory have to be back where
        // they were.
        Run("this:SerializeFoundItems() local bag = import('OrvelEngine.Inventory').Instance "
            "bag:Remove('key', true) bag:Add('cap', true) error('the lock jams')");
    }
    EXPECT_TRUE(Inventory::Instance()->HasItem("key")) << "the key would be gone until the next start";
    EXPECT_FALSE(Inventory::Instance()->HasItem("cap"));
    EXPECT_TRUE(Inventory::Instance()->HasItem("lamp")) << "an item that was never stored stays";

    // The probe for found keys again; include is cleared so that the cup and the pen are no longer
    // forced into the visit.
    Run("include = nil random = function(candidates, found) table.sort(found) "
        "print('trace: found ' .. table.concat(found, ',')) return {} end");
    ASSERT_TRUE(Switch("attic_quest_items"));
    ASSERT_TRUE(Switch("attic_search"));
    EXPECT_THAT(TakeTrace(), Contains("found ")) << "the next visits would count finds that were never saved";
}

TEST_F(Search, AHintMovesTheCameraToAnObjectOutOfViewAndRefusesUnknownObjects)
{
    Enter("amount = 1 include = { 'cap' }");
    Camera& camera = *CameraTools::CameraManager::MainCamera();
    // Narrows the view and moves it away from the cap, so the hint has somewhere to travel. The
    // camera keeps its depth.
    CameraTools::CameraManager::SetOrthographicSize(camera, 200);
    camera.GetNode().SetPosition({200, 300, camera.GetNode().Position().z});

    // The script may replace the hinted object, but this id belongs to no item, so the hint is
    // refused and not shown on something else.
    Run("modify_hint = function() return 99999 end");
    ExpectError("extern_ModifyHintObject gave no item of the scene.");
    EXPECT_FALSE(Attic().ShowHint(1));

    Run("modify_hint = nil");
    EXPECT_TRUE(Attic().ShowHint(1));
    EXPECT_FALSE(Attic().IsSceneDragEnabled()) << "The camera is on its way";
    StepFrames(120);
    const Vector2 eye = camera.GetNode().Position().XY();
    // The camera need not centre on the cap, only bring it into view. The bound is the
    // orthographic size of 200 set above, plus 1 for rounding.
    EXPECT_LT(Distance(eye, Item("cap").CenterPosition()), 201);
    const auto* hints = dynamic_cast<Game::HoLocation&>(Attic()).HintsManager();
    ASSERT_TRUE(hints);
    EXPECT_THAT(hints->HintedItemsIds(), ElementsAre(Item("cap").Id()));

    TapItem("cap");
    EXPECT_THAT(hints->HintedItemsIds(), IsEmpty()) << "A find ends its hint";
}

TEST_F(Search, ACursorCarriesOnlyWhatItCanAndPutsItBackWhenTheLocationLeaves)
{
    Enter("amount = 1 include = { 'cup' }");
    IGameCursor* cursor = Game::GameCursor::Instance();
    ASSERT_TRUE(cursor);

    Node& second = Node::Create("second_cursor");
    // The second cursor is turned down as soon as its component is added. Destroying it must not
    // clear the instance that the first one holds.
    ExpectError("Allowed only one instance of game cursor.");
    second.AddComponent<Game::GameCursor>();
    second.Destroy();
    StepFrames();
    EXPECT_EQ(Game::GameCursor::Instance(), cursor) << "Only the registered cursor unregisters";

    Inventory::Instance()->Add("lamp");
    // The lamp has no scene object to show at the pointer, so the inventory item reports the lack
    // and the cursor then declines to carry it.
    ExpectError("InventoryItem: Can't get scene item without resource key. Inventory item \"lamp\".");
    ExpectError("GameCursor: Nothing to carry for inventory item 'lamp'.");
    cursor->SetItem(Inventory::Instance()->Get("lamp").get(), true);
    EXPECT_FALSE(cursor->ItemOnCursor());

    const Vector2 origin = Item("pen").Position();
    Attic().SetItemOnCursor(&Item("pen"));
    ASSERT_TRUE(cursor->ItemOnCursor());
    // The target is loaded beforehand, so the switch has only to leave the attic while the pen is
    // still being carried.
    ASSERT_TRUE(Load("attic_quest_items"));
    ASSERT_TRUE(Switch("attic_quest_items"));
    EXPECT_FALSE(cursor->ItemOnCursor()) << "Nothing is left drawn over the next scene";
    EXPECT_EQ(Item("pen").Position(), origin);
}

// DropToOrigin restores place and activity, its two variants restore the place but force the
// activity, and Drop leaves the item where it was let go.
TEST_F(Search, EachDropPutsTheCarriedItemAndItsHiddenPartsBackAsItSays)
{
    Enter("amount = 1 include = { 'cup' }");
    // One way of dropping, the activity before the pick-up and the activity expected after the
    // drop.
    struct Case
    {
        CursorItemDropTypes drop;
        bool wasActive;
        bool activeAfter;
    };
    ISceneItem& box = Item("box");
    ISceneItem& shelf = Item("shelf");
    const Vector2 origin = box.Position();
    for (const auto& [drop, wasActive, activeAfter] : {
             Case{CursorItemDropTypes::DropToOrigin, false, false},
             Case{CursorItemDropTypes::DropToOrigin, true, true},
             Case{CursorItemDropTypes::DropToOriginAsActive, false, true},
             Case{CursorItemDropTypes::DropToOriginAsInactive, true, false},
             Case{CursorItemDropTypes::Drop, true, true},
         })
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(drop) << " from " << wasActive);
        // Each case starts from the same place and a visible shelf, whatever the case before has
        // left.
        box.SetPosition(origin);
        box.SetActive(wasActive);
        shelf.SetActive(true);
        Attic().SetItemOnCursor(&box);
        ASSERT_TRUE(Attic().IsItemOnCursor());
        // Even an inactive item becomes visible while it is carried.
        EXPECT_TRUE(box.Active());
        // ActiveSelf() asks for the shelf's own flag, because the box may itself be inactive after
        // the drop.
        EXPECT_FALSE(shelf.ActiveSelf()) << "Its parts hide while it is carried";
        // Stands for the movement with the pointer, so that a return to the origin can be told
        // from never having moved.
        box.SetPosition(origin + Vector2{50, 50});
        Attic().DropItemFromCursor(drop);
        EXPECT_FALSE(Attic().IsItemOnCursor());
        EXPECT_EQ(box.Active(), activeAfter);
        EXPECT_TRUE(shelf.ActiveSelf()) << "Its parts come back with every drop";
        EXPECT_EQ(box.Position(), (drop == CursorItemDropTypes::Drop ? origin + Vector2{50, 50} : origin));
    }

    // Taking another item puts the first back as it was.
    box.SetPosition(origin);
    ISceneItem& pen = Item("pen");
    const Vector2 penOrigin = pen.Position();
    pen.SetActive(false);
    Attic().SetItemOnCursor(&pen);
    pen.SetPosition(penOrigin + Vector2{30, 0});
    // Taking the box acts on the pen like DropToOrigin: the 30 units are undone, and the pen is
    // inactive again as it was before it was taken.
    Attic().SetItemOnCursor(&box);
    EXPECT_EQ(pen.Position(), penOrigin);
    EXPECT_FALSE(pen.Active());
    EXPECT_EQ(Attic().ItemOnCursor()->Name(), "box");
    Attic().DropItemFromCursor(CursorItemDropTypes::DropToOrigin);

    // A script reaches both ways of picking up by the one name.
    Inventory::Instance()->Add("key", true);
    // SetItem takes a scene item, or an inventory item with a flag, and the script tells them
    // apart by its arguments. A failed assert raises a script error, which is how a wrong overload
    // would show.
    Run("this.GameCursor:SetItem(this:GetItem('cup')) "
        "assert(this.GameCursor.ItemOnCursor.Name == 'cup' and not this.GameCursor.HasCursorItemFromInventory) "
        "this.GameCursor:SetItem(import('OrvelEngine.Inventory').Instance['key'], true) "
        "assert(this.GameCursor.HasCursorItemFromInventory) this.GameCursor:RemoveItem()");
    EXPECT_FALSE(Attic().IsItemOnCursor());
}

TEST_F(Search, PanelContentsRemoveWholeItemsAndKeepCountingGroups)
{
    Enter("amount = 1 include = { 'cup' }");
    Game::GamePanel& panel = *Ref(Game::GamePanel::Find());
    // The panel builds its items from the nodes below this one, found by name. The template added
    // here has the text component but lacks the label it draws with.
    Node& templates = *Ref(panel.GetNode().FindDescendant(Game::GamePanel::TemplatesName));
    Node& word = Node::Create("word", &templates);
    word.AddComponent<TaskSystem::TaskTextBase>();

    TaskSystem::IPanelContent& tasks = *Ref(panel.GetContent(Game::GamePanel::TasksContentName));
    const int before = tasks.Count();
    ExpectError("'TaskTextBase' required TextLabel component!");
    auto* textless = tasks.AddItem<TaskSystem::ITaskText>("word");
    ASSERT_TRUE(textless);
    int finished = 0;
    textless->SetText("ignored");
    // The search waits for this callback to go on, so it must come at once when no label can be
    // faded.
    textless->SetMarked([&] { ++finished; });
    EXPECT_EQ(finished, 1) << "Without a text there is nothing to fade, and the search must go on";

    ExpectError("PanelContent: Group with id 99 doesn't exist!");
    EXPECT_FALSE(tasks.AddItemToGroup("word", 99));
    ExpectError("PanelContent: template with name 'none' doesn't exist!!");
    EXPECT_FALSE(tasks.AddItem("none"));

    // The reference turns false when its node is destroyed, so it can be asked after the removal,
    // when a plain pointer would dangle. The frame in between lets the destruction take place.
    const Ref<Node> node(&dynamic_cast<Component&>(*textless).GetNode());
    tasks.RemoveItem(textless->Id());
    StepFrames();
    EXPECT_FALSE(node) << "Its node goes with it";
    EXPECT_EQ(tasks.Count(), before);

    ExpectError("'TaskTextBase' required TextLabel component!");
    tasks.Clear();
    // The first item after Clear() gets id 0, so an id kept from before may name another item.
    EXPECT_EQ(Ref(tasks.AddItem("word"))->Id(), 0) << "Ids start again; groups count on";
}
} // namespace

namespace
{
TEST_F(Search, TheWheelZoomsAboutThePointerAndNotOverThePanel)
{
    Enter("amount = 1 include = { 'cup' }");
    HO::AbstractHoLocation& attic = Attic();
    const float before = attic.Scale();
    // The pointer must rest on the scene and clear of the panel, for the wheel is ignored over it.
    // The input takes screen coordinates, hence the conversion.
    Input::MoveMouse(CameraTools::CameraManager::WorldToScreenPoint({400, 900}));
    Input::TurnWheel({0, 3});
    StepFrames(2);
    EXPECT_GT(attic.Scale(), before) << "a turn away from the player zooms in";
}
} // namespace

namespace
{
// Sends real window events with xdotool while the main loop runs: a click on the cup, a drag of
// the key from the bag to the lock, then the wheel.
TEST_F(Search, AWindowTakesAClickAWheelAndADragFromTheBag)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    // The title is what the xdotool commands look for to find the window.
    const auto window = Window::Open("Attic");
    ASSERT_TRUE(window) << window.Error();
    Enter("amount = 1 include = { 'cup' }");
    Inventory::Instance()->Add("key", true);
    StepFrames();

    // The window is as large as the screen, and counts its rows from the top.
    const auto at = [](Vector2 screen) {
        return Format("mousemove --window %1 {0} {1} sleep 0.3 ", static_cast<int>(screen.x),
                      Screen::Height() - static_cast<int>(screen.y));
    };
    const auto world = [&](Vector2 point) { return at(CameraTools::CameraManager::WorldToScreenPoint(point)); };
    Node& slot = *Ref(Ref(Game::GamePanel::Find())->GetNode().FindDescendant("slot_0"));
    const Vector2 slotPoint = Ref(slot.GetComponent<RectTransform>())->ScreenBounds().Center();
    const Vector2 lock = Item("lock").CenterPosition();
    // The drag stops halfway before it reaches the lock, so the game sees the pointer travel with
    // the button held and not just a press and a release far apart.
    const std::string script = world(Item("cup").CenterPosition()) + "click 1 sleep 0.5 " + at(slotPoint) +
                               "mousedown 1 sleep 0.3 " + world((lock + Vector2{400, 100}) / 2) + world(lock) +
                               "mouseup 1";
    // The trailing & returns control at once; otherwise the call would block the main loop that
    // has to handle these events. The --sync option makes xdotool wait for the window.
    std::system(("xdotool search --sync --name Attic " + script + " &").c_str());
    // The wheel turns once the game has seen the drag end: on a busy machine a slow frame could still hold the button
    // when a wheel sent after a fixed pause came, and the wheel is not taken while a drag goes on.
    bool wheelTurned = false;
    // Button 4 is the wheel turned away from the user, the direction that zooms in.
    const std::string wheel = world({400, 900}) + "click 4 click 4 click 4";

    const float scale = Attic().Scale();
    // Measured by the hardware clock, so the loop ends after a minute even if the events never
    // arrive.
    const double deadline = Clock::HardwareSeconds() + 60;
    RunMainLoop(**window, [&](float seconds) {
        Frame::Step(seconds);
        // The key leaves the bag when the lock takes it, which marks the end of the drag. The flag
        // keeps later frames from sending the wheel again.
        if (!wheelTurned && !Inventory::Instance()->HasItem("key"))
        {
            wheelTurned = true;
            std::system(("xdotool search --sync --name Attic " + wheel + " &").c_str());
        }
        if (Attic().Scale() > scale || Clock::HardwareSeconds() > deadline)
        {
            Lifecycle::RequestQuit();
        }
    });
    EXPECT_THAT(TakeTrace(), testing::IsSupersetOf({"attic_search.OnPickItem cup", "attic_search.Unlocked"}));
    EXPECT_FALSE(Inventory::Instance()->HasItem("key"));
    EXPECT_GT(Attic().Scale(), scale) << "the wheel zooms";
}
} // namespace

namespace
{
TEST_F(Search, BadKeysFromTheScriptAndFindsOfObjectsNotSearchedChangeNothing)
{
    ExpectError("The random choice gave 'nothing', which is no item of the scene.");
    ExpectError("The random choice gave 'cup', which is listed already.");
    // Three keys come back: one unknown, one already listed through include and one good. The bad
    // ones are dropped without a replacement, so two objects are searched although three were
    // asked for.
    Enter("amount = 3 include = { 'cup' } random = function() return { 'nothing', 'cup', 'pen' } end");
    EXPECT_THAT(Attic().ItemsToFind(), UnorderedElementsAre("cup", "pen"));

    ExpectError("'cap' is not searched now, so it can't be found.");
    // A cap that is not on the list stays enabled, and the number of finds does not move.
    Attic().MarkItemAsFound("cap");
    EXPECT_FALSE(Item("cap").Disabled());
    EXPECT_EQ(Attic().ItemsFound(), 0);
}
} // namespace

namespace
{
TEST_F(Search, AChoiceOfTheScriptThatIsNoTableLeavesItToTheLocationAndNilChoosesNothing)
{
    struct Case
    {
        const char* random;
        std::size_t searched;
    };
    // Expected once for the two cases: only the number 7 is a wrong answer, nil is a valid one.
    ExpectError("extern_GetRandomItems gave no table of item keys, so the location chooses.");
    // With 7 the location makes its own choice and fills the amount of 2. With nil the script has
    // chosen nothing, so nothing is searched.
    for (const auto& [random, searched] : {Case{"function() return 7 end", 2}, Case{"function() return nil end", 0}})
    {
        SCOPED_TRACE(random);
        Enter(std::string("amount = 2 random = ") + random);
        EXPECT_EQ(Attic().ItemsToFind().size(), searched);
        // Leaving makes the next Enter() a new activation, which asks the script again.
        ASSERT_TRUE(Switch("attic_quest_items"));
    }
}
} // namespace

namespace
{
TEST_F(Search, AnObjectWithoutAnOutlineIsNeverSearched)
{
    ASSERT_TRUE(Load("attic_corner"));
    // Announced after the load, since the outline is looked for when the scene is entered.
    ExpectError("The hidden object 'ghost' has no polygon: it is never searched.");
    ASSERT_TRUE(Switch("attic_corner"));
    HO::AbstractHoLocation& corner = *Ref(SceneNamed<HO::AbstractHoLocation>("attic_corner"));
    EXPECT_THAT(corner.ItemsToFind(), ElementsAre("stool"));
    // An object that cannot be searched is hidden as well, so the player does not see one that no
    // tap could find.
    EXPECT_FALSE(Ref(corner.GetItem("ghost"))->Active());
}
} // namespace

namespace
{
TEST_F(Search, ASetMemberOutOfPlayForOneVisitStaysInItsSet)
{
    // The first visit cannot see lamp_1; the next sees both, and must still show only one of them.
    Enter("prepare = function() this:GetItem('lamp_1').Active = false end");
    // With lamp_1 turned off by the script, the set's only choice is lamp_2.
    EXPECT_TRUE(Item("lamp_2").Active());
    Run("prepare = nil");
    ASSERT_TRUE(Switch("attic_quest_items"));
    // Both lamps are lit by hand while the attic is left, so a single active one afterwards can
    // only be the work of the new visit.
    Item("lamp_1").SetActive(true);
    Item("lamp_2").SetActive(true);
    Enter();
    EXPECT_EQ(static_cast<int>(Item("lamp_1").Active()) + static_cast<int>(Item("lamp_2").Active()), 1);
}
} // namespace
