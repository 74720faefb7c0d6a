/*
 * Puts a small merge board on a database, plays it with simulated fingers and reads the result
 * back as pictures. The fixture's constructor registers the resources, database and wallet in the
 * container, where the scene's overrides look them up, so the board and the test work on the same
 * storage. Open writes the rows, enters the scene and deals the tasks; Click, Carry and Drop then
 * act on it. ExpectBoard compares what the views show with what the database holds, so both
 * readings must use the same signs.
 */
#include "tests/game/merge/common/toy_board.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "game/app/types.h"
#include "game/economy/reward_items.h"
#include "platform/input/input.h"
#include "platform/types/type.h"

namespace Testing::Merge
{
namespace
{

std::string ScriptPath(std::string_view name)
{
    return Utils::PathCombine(AppPaths::LuaScripts(), name);
}

class ToySettings final : public MergeGameSettingsAbstract
{
public:
    static void Describe(Type<ToySettings>& type) { type.Base<MergeGameSettingsAbstract>(); }

    IMergeGameBaseResourceManager& BaseResm() const override
    {
        return *Container::Get<IMergeGameBaseResourceManager>();
    }
    // Reads a static flag, so a test can make the settings fail by clearing it before it opens the
    // scene.
    bool Validate() const override { return ToyBoardScene::settingsAreValid; }
};

class ToyLuaApi final : public LuaApiAbstract
{
public:
    using LuaApiAbstract::LuaApiAbstract;

private:
    std::shared_ptr<MergeGameSettingsAbstract> CreateSettings(IBaseDbAccess&) override
    {
        return std::make_shared<ToySettings>();
    }
};

void RegisterToyTypes()
{
    RegisterGameTypes();
    RegisterType<ToyBoardScene>();
    RegisterType<ToyTaskBoard>();
}

// A bubble hides the lock: a locked "ab1" in a bubble reads "(ab1)", never "*(ab1)".
std::string WithSigns(const std::string& key, bool locked, bool inBubble)
{
    return inBubble ? "(" + key + ")" : locked ? "*" + key : key;
}

// The reverse of WithSigns for one cell. "*ab1" becomes key "ab1" with lock data, and "(ab1)"
// loses its first and last characters. There is no case for "#", which would be stored as a plain
// key.
MergeGameCellModel RowOf(int index, const std::string& picture)
{
    if (picture.starts_with('*'))
    {
        return {0, index, picture.substr(1), R"({"bt":0,"l":1})"};
    }
    if (picture.starts_with('('))
    {
        // The bubble's end is counted from the current time, so it is still ahead when the scene
        // loads the row.
        return {0, index, picture.substr(1, picture.size() - 2),
                R"({"bt":1,"bet":)" + std::to_string(Utils::UtcUnixTimeAsLong() + 60) + "}"};
    }
    return {0, index, picture};
}

Vector2 ScreenPointOf(const Node& node)
{
    return RectTransform::Of(&node)->ScreenBounds().Center();
}

} // namespace

ToyResources::ToyResources(IBaseDbAccess* dbAccess, std::string_view script)
    : MergeGameBaseResourceManager(dbAccess, {"1", "2b", "c4"})
{
    LoadScript(ScriptPath(script));
}

std::string ToyResources::CreateBlockerResKey(int boxNumber) const
{
    return Format("toys:blocker_{0}", boxNumber);
}

std::string ToyResources::CreateBlockerLevelResKey(int level, std::string_view numberStyle) const
{
    return Format("toys:number_{0}{1}", level, numberStyle);
}

bool Wallet::ModifyCurrency(CurrencyType currency, std::int64_t value, const std::string&)
{
    // Refuses a zero change and one that would take the balance below zero: with 5 held, -5 passes
    // and -6 fails with nothing spent. A currency not seen before starts at 0.
    if (value == 0 || balance[currency] + value < 0)
    {
        return false;
    }
    balance[currency] += value;
    return true;
}

// An empty price is always met, and a price with anything but currency never is. The lookup uses
// find because the method is const; a currency without an entry counts as not enough.
bool Wallet::IsEnough(const Game::Types::Reward& price) const
{
    for (const auto& item : price.Items())
    {
        const auto* currency = dynamic_cast<const Game::Types::IRewardItemCurrency*>(item.get());
        if (!currency)
        {
            return false;
        }
        const auto held = balance.find(currency->Type());
        if (held == balance.end() || held->second < currency->Value())
        {
            return false;
        }
    }
    return true;
}

void ToyTaskBoard::Describe(Type<ToyTaskBoard>& type)
{
    type.Base<TaskBoardAbstract>();
}

void ToyTaskBoard::Fill(const std::vector<std::string>& keys, MergeGameAbstract& scene,
                        const MergeGameSettingsAbstract& with)
{
    SetupInternal(scene.AnimationHandler(), with);
    GrowPool(static_cast<int>(keys.size()), &scene);
    // Copied after the pool has grown, so that the new cells are among the visible ones.
    visibleCells = pool;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        pool[i]->BoardItem().AssignKey(keys[i]);
        pool[i]->SetVisible(true);
    }
}

void ToyBoardScene::Describe(Type<ToyBoardScene>& type)
{
    type.Base<MergeGameAbstract>();
}

std::string ToyBoardScene::GetLuaScriptPath() const
{
    return ScriptPath("toy_board.lua");
}

// Creates nothing despite its name: every call returns the registered database, the one the
// fixture reads in Stored.
IBaseDbAccess* ToyBoardScene::CreatDbAccess()
{
    return Container::Get<IBaseDbAccess>();
}

std::shared_ptr<LuaApiAbstract> ToyBoardScene::CreateLuaApi(LuaFunctionCache& functions)
{
    return std::make_shared<ToyLuaApi>(functions);
}

std::shared_ptr<ItemsPropertiesStorageAbstract> ToyBoardScene::CreateItemsPropertiesStorage()
{
    return std::make_shared<ItemsPropertiesStorageAbstract>(BoardSettings()->ChainsInfo(), *CreatDbAccess());
}

std::shared_ptr<BaseBoardAbstract> ToyBoardScene::CreateBoard()
{
    return std::make_shared<BaseBoardAbstract>(*BoardSettings(), *ItemsProperties());
}

// The cells are attached first, because the fill then places the stored rows into them.
void ToyBoardScene::OneTimeInit()
{
    Board()->AttachCells(CellPool(), CellBackPool(), BoardSettings()->BoardSize());
    Board()->FillBoardFromSerializedItems(Board()->CellsCount(), CreatDbAccess()->ReadBoard());
}

IMergeGameBaseResourceManager* ToyBoardScene::GetResm() const
{
    return Container::TryGet<IMergeGameBaseResourceManager>();
}

ToyBoardTest::ToyBoardTest(std::shared_ptr<MergeGame::DbAccess> storage)
    : SceneTest("test-content/merge_board", RegisterToyTypes),
      db(storage ? std::move(storage) : std::make_shared<MergeGame::DbAccess>())
{
    // The flag is static and outlives a test, so it is set again for each fixture.
    ToyBoardScene::settingsAreValid = true;
    RegisterType<ToySettings>();
    const auto manager = std::make_shared<ToyResources>(db.get(), "toy_res.lua");
    resources = manager;
    Container::Register<IMergeGameBaseResourceManager>(manager);
    Container::Register<IBaseDbAccess>(db);
    Container::Register<Helpers::ICurrencyHelper>(wallet);
}

void ToyBoardTest::Open(const Picture& items, const std::vector<std::string>& tasks)
{
    std::vector<MergeGameCellModel> rows;
    for (const auto& [index, picture] : items)
    {
        rows.push_back(RowOf(index, picture));
    }
    // Saved before the switch, since the scene reads its rows from the database in OneTimeInit.
    db->UpdateBoardItems(rows);

    ASSERT_TRUE(Switch("toy_board"));
    scene = SceneNamed<ToyBoardScene>("toy_board");
    // A scene may come up without a board, as a test of invalid settings may want; the tasks are
    // then left out.
    if (scene->Board())
    {
        dynamic_cast<ToyTaskBoard&>(*scene->TaskBoard()).Fill(tasks, *scene, *scene->BoardSettings());
        scene->MarkTaskItems();
    }
    StepFrames(2);
}

Picture ToyBoardTest::Shown() const
{
    Picture picture;
    for (const CellAbstract* cell : Board().GetCellsWithItems())
    {
        const UiBoardItemAbstract& item = cell->BoardItem();
        // The blocker is checked first, so a blocked item reads "#" whatever lies under it, then a
        // hidden icon reads "invisible". Only an item in plain view gets its key and signs.
        picture[cell->Index()] = item.RtBlocker().ActiveInHierarchy() ? "#"
                                 : !item.RtIcon().ActiveInHierarchy()
                                     ? "invisible"
                                     : WithSigns(item.Key(), item.RtWeb().ActiveSelf(), item.RtBubble().ActiveSelf());
    }
    return picture;
}

// Looks for the marks as text in the row's data. It knows nothing of blockers and gives the key
// where Shown gives "#", so ExpectBoard can't match a board with a blocked item.
Picture ToyBoardTest::Stored() const
{
    Picture picture;
    for (const auto& [index, row] : db->ReadBoard())
    {
        picture[index] = WithSigns(row.Key, row.Data.find(R"("l":1)") != std::string::npos,
                                   row.Data.find("bet") != std::string::npos);
    }
    return picture;
}

void ToyBoardTest::Settle()
{
    EXPECT_TRUE(StepUntil([&] { return scene->AnimationsCount() == 0; }));
}

void ToyBoardTest::ExpectBoard(const Picture& items)
{
    // Comes first, so that neither reading catches the board in the middle of a move.
    Settle();
    EXPECT_EQ(Shown(), items);
    EXPECT_EQ(Stored(), items);
    for (const CellAbstract* cell : Board().Cells())
    {
        EXPECT_FALSE(cell->HasAnimation()) << cell->Name();
    }
}

void ToyBoardTest::Click(const Node& node)
{
    Input::PressFinger(0, ScreenPointOf(node));
    StepFrames();
    Release();
}

// Leaves the finger down, so a Release with the same finger number must follow.
void ToyBoardTest::Carry(int cell, const Node& to, int finger) const
{
    constexpr Vector2 PastTheThreshold{0, 25};
    const Vector2 start = ScreenPointOf(Cell(cell).GetNode());
    Input::PressFinger(finger, start);
    StepFrames();
    // The first move, 25 along y, starts the drag; from (100, 200) it goes to (100, 225). Both
    // points are worked out before the loop, so a target that shifts once the drag begins is not
    // followed.
    for (const Vector2 point : {start + PastTheThreshold, ScreenPointOf(to)})
    {
        Input::MoveFinger(finger, point);
        StepFrames();
    }
}

void ToyBoardTest::Release(int finger)
{
    Input::ReleaseFinger(finger);
    StepFrames();
}

// Returns one frame after the release, when animations may still run; Settle or ExpectBoard waits
// for them.
void ToyBoardTest::Drop(int cell, const Node& on) const
{
    Carry(cell, on);
    Release();
}

} // namespace Testing::Merge
