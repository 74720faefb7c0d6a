/*
 * Checks how the worker stores, restores, cancels and finishes actions, using two small action
 * classes and a real database. One class waits for completion and takes effect then; the other
 * takes effect on every start or restore and holds its tag until finished. Effects are collected
 * in a shared list that is cleared before each test, and the stored states are read straight from
 * the table, so both sides can be compared. A restart replaces the worker and reopens the
 * database, leaving the rows as the only link.
 */
#include "engine/actions/worker.h"

#include "engine/actions/types.h"
#include "engine/core/container.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/types/type.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace WorkerTesting
{

using namespace OrvelEngine;
using namespace OrvelEngine::Actions;
using Classes::ActionBase;
using enum Classes::ActionState;
using testing::ElementsAre;
using Testing::ExpectError;

/// The parameters of every action that has taken effect.
static std::vector<std::string> effects;

/// Keeps its parameters in a format of its own.
struct Gift final : ActionBase
{
    // The registered constructor takes the tag and the stored parameters, which is what a row
    // offers when the action is rebuilt.
    static void Describe(Type<Gift>& type) { type.Base<ActionBase>().Constructor<std::string, std::string>(); }

    Gift(std::string tag, std::string json) : ActionBase(std::move(tag), std::move(json)) {}

    bool IsInstant() const override { return false; }
    bool IsSerializable() const override { return true; }

    // The effect is recorded before the action finishes, so a repeated run would show up as a
    // second entry. The "meddles" parameter makes it cancel and restore other actions while a
    // restore is already under way.
    void Complete() override
    {
        effects.push_back(Parameters());
        if (Parameters() == "meddles")
        {
            Worker::Instance()->CancelPendingActionsByTag("gift_withdrawn");
            Worker::Instance()->RestorePendingActionsByTagMask("gift");
        }
        Finish(true);
    }
};

// A recoverable action: executing it applies the effect but does not finish it, so its row stays
// pending and it is applied again on each restore. The "broken" parameter makes it fail on the
// spot.
struct Lamp final : ActionBase
{
    static void Describe(Type<Lamp>& type) { type.Base<ActionBase>().Constructor<std::string, std::string>(); }

    Lamp(std::string tag, std::string colour) : ActionBase(std::move(tag), std::move(colour)) {}

    bool IsInstant() const override { return false; }
    bool IsSerializable() const override { return true; }
    bool IsRecoverable() const override { return true; }
    void Execute() override { Parameters() == "broken" ? Finish(false) : effects.push_back(Parameters()); }
};

class WorkerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterActionTypes();
        RegisterType<Gift>();
        RegisterType<Lamp>();
        effects.clear();
        Worker::Initialize();
        Container::Register<ILuaFileSystem>(std::make_shared<NativeLuaScriptsFileSystem>());
    }

    void TearDown() override
    {
        Actions().DestroyObject();
        Container::Dispose();
    }

    // The old worker is destroyed before the database is reopened, and the new one starts with
    // nothing but the stored rows.
    void Restart()
    {
        Actions().DestroyObject();
        database.Reopen();
        Worker::Initialize();
    }

    static Worker& Actions() { return *Worker::Instance(); }

    static std::vector<Classes::ActionState> StoredStates()
    {
        // Ordering by id gives the states in the order in which the actions were started.
        return DataRequesterLocal::Instance()->Connection().ReadColumn<Classes::ActionState>(
            "SELECT state FROM u_actions ORDER BY id");
    }

    Testing::TestDatabase database;
};

TEST_F(WorkerTest, APendingActionSurvivesARestartAndCompletesOnce)
{
    // Quotes, braces, a semicolon and a double dash would expose any place where the text is
    // pasted into SQL or treated as a format string.
    const std::string json = R"({"note":"it's {0}; --"})";
    int finishes = 0;
    Actions().StartAction<Gift>({}, "reward", json);
    Actions().StartAction<Gift>([&finishes] { ++finishes; }, "reward", "taken at once")->Complete();
    EXPECT_EQ(finishes, 1);

    Restart();
    Actions().RestorePendingActionsByTag("reward");
    Actions().RestorePendingActionsByTag("reward");
    // The action completed by hand comes first, as the other one takes effect only after the
    // restart.
    EXPECT_THAT(effects, ElementsAre("taken at once", json));
    EXPECT_THAT(StoredStates(), ElementsAre(Completed, Completed));
}

TEST_F(WorkerTest, AnActionThatRestoresOrCancelsOthersRepeatsNothing)
{
    Actions().StartAction<Gift>({}, "gift", "meddles");
    Actions().StartAction<Gift>({}, "gift_withdrawn", "never");
    Actions().StartAction<Gift>({}, "gift", "once");

    // The mask selects all three rows. The first action cancels the second and starts a nested
    // restore, yet "never" must not run, and neither "meddles" nor "once" may run twice.
    Actions().RestorePendingActionsByTagMask("gift");
    EXPECT_THAT(effects, ElementsAre("meddles", "once"));
    EXPECT_THAT(StoredStates(), ElementsAre(Completed, Canceled, Completed));
}

TEST_F(WorkerTest, ActionsAreSelectedByTagPrefixOrClass)
{
    // These tags differ just enough to catch a loose match: an underscore used as a wildcard would
    // also take levelX1, and ignoring case would take Level_2.
    for (const char* tag : {"level_1", "levelX1", "Level_2", "level"})
    {
        Actions().StartAction<Gift>({}, tag, tag);
    }
    Actions().StartAction<Lamp>({}, "porch", "red");

    Actions().RestorePendingActionsByTagMask("level_");
    // Cancelling by tag needs the whole tag, so this reaches the fourth row alone.
    Actions().CancelPendingActionsByTag("level");
    Actions().CancelPendingActionsByType("WorkerTesting.Lamp");
    EXPECT_THAT(StoredStates(), ElementsAre(Completed, Pending, Pending, Canceled, Canceled));

    Actions().RestorePendingActionsByTagMask("");
    // The lamp's "red" was recorded on start, before it was cancelled. The cancelled "level" never
    // appears.
    EXPECT_THAT(effects, ElementsAre("red", "level_1", "levelX1", "Level_2"));
}

TEST_F(WorkerTest, ARecoverableActionIsAppliedAgainUntilItsTagIsFinished)
{
    Actions().StartAction<Lamp>({}, "porch", "red");
    ExpectError("Couldn't start recoverable action 'Lamp' with tag 'porch'");
    // One tag can hold one recoverable action at a time. The refused start returns null and leaves
    // no row, as the single stored state below confirms.
    EXPECT_EQ(Actions().StartAction<Lamp>({}, "porch", "blue"), nullptr);

    Restart();
    Actions().RestorePendingActionsByTag("porch");
    Actions().RestorePendingActionsByTag("porch");
    EXPECT_TRUE(Actions().FinishRecoverableAction("porch"));
    Actions().RestorePendingActionsByTag("porch");
    // One entry from the start and one from each of the two restores; the restore after the finish
    // adds none.
    EXPECT_THAT(effects, ElementsAre("red", "red", "red"));
    EXPECT_THAT(StoredStates(), ElementsAre(Completed));
}

TEST_F(WorkerTest, AFailedOrCancelledRecoverableActionFreesItsTag)
{
    Actions().StartAction<Lamp>({}, "porch", "broken");
    // The first lamp failed while starting, so its tag must be free again at once.
    ASSERT_NE(Actions().StartAction<Lamp>({}, "porch", "red"), nullptr);
    Actions().CancelPendingActionsByTag("porch");

    ExpectError("There is no recoverable action with tag 'porch'!");
    EXPECT_FALSE(Actions().FinishRecoverableAction("porch"));
    EXPECT_THAT(StoredStates(), ElementsAre(Failed, Canceled));
}

TEST_F(WorkerTest, AnActionStartedByAnUndoneScriptCallIsCancelledAndLeavesItsTagAndRowToTheNext)
{
    LuaScriptHelper script;
    script.DoScript(R"(
        local Worker = import("OrvelEngine.Actions.Worker")
        function LightPorch()
            lamp = import("WorkerTesting.Lamp")("porch", "red")
            Worker.Instance:StartActionLua(lamp)
            error("the porch has no socket")
        end
    )",
                    "porch");
    ExpectError("the porch has no socket");
    {
        // The Lua error undoes the inserted row inside this transaction, but the action object
        // lives on in the script's global. It therefore has to be cancelled in memory too.
        const TransactionScope action;
        script.CallFunction("LightPorch");
    }
    EXPECT_EQ(script.GetGlobal("lamp").Get<Ref<Classes::IAction>>()->State(), Canceled)
        << "its end would reach the row of the next action, which takes the undone row's id";

    ASSERT_NE(Actions().StartAction<Lamp>({}, "porch", "blue"), nullptr) << "the undone lamp would hold the tag";
    EXPECT_THAT(StoredStates(), ElementsAre(Pending));
    EXPECT_TRUE(Actions().FinishRecoverableAction("porch"));
    EXPECT_THAT(StoredStates(), ElementsAre(Completed));
}

TEST_F(WorkerTest, ARowThatCannotBeRebuiltFailsAlone)
{
    // Writes rows directly, past the worker, to get contents that it would not produce itself.
    const auto store = [](const char* type, const char* parameters) {
        DataRequesterLocal::Instance()->ExecuteNamed("ActionsInsert", type, "tag", Pending, parameters);
    };
    store("Game.Retired", "n:");
    store("OrvelEngine.Actions.Worker", "n:");
    store("OrvelEngine.Actions.Classes.ActionCallAppLuaFunc", "s:f;i:x");
    // One parameter is stored where the class needs a scene name, a variable name and a value.
    store("OrvelEngine.Actions.Classes.ActionSetSceneLuaValue", "s:too few");
    // A class of actions that is never stored itself, and so has no way to be made from a row.
    store("OrvelEngine.Actions.Classes.ScriptAction", "s:f;n:");
    store("WorkerTesting.Gift", "{}");

    ExpectError("Can't get type 'Game.Retired'");
    ExpectError("Can't get type 'OrvelEngine.Actions.Worker'");
    ExpectError("error on deserialize parameters from string: 's:f;i:x'");
    ExpectError("ActionSetSceneLuaValue: The parameters 's:too few' don't fit");
    ExpectError("Can't get type 'OrvelEngine.Actions.Classes.ScriptAction'");
    Actions().RestorePendingActionsByTag("tag");
    // The intact row is stored last, so its completion shows that the five failures before it did
    // not stop the restore.
    EXPECT_THAT(StoredStates(), ElementsAre(Failed, Failed, Failed, Failed, Failed, Completed));
}

} // namespace WorkerTesting
