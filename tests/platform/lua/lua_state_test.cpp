/*
 * Runs Lua source against a node with a Probe component and checks the binding from both sides.
 * The fixture leaves types and objects in Lua globals, which later chunks of the same state use.
 * Many checks are Lua asserts: a failed one comes out of Run as a ScriptError and so fails the
 * test. Further tests destroy objects, close states in the middle of a call and pass values
 * between states, and the last ones measure heap use and the memory that states hold.
 */
#include "platform/lua/lua_state.h"

#include "tests/platform/objects/probe.h"
#include "tests/support/heap_count.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Testing;

namespace
{

class Lua : public PlatformTest
{
protected:
    Lua()
    {
        // Registration comes first, since the template names the class "Probe" and the script
        // imports it.
        Probe::Register();
        lua->SetGlobal("sample", Template::Parse("sample", R"({"components": [{"class": "Probe"}]})"));
        // These names are not local, so they outlive this chunk and the tests' own chunks can use
        // them.
        Run(R"(Probe, Mood, Vector2 = import("Probe"), import("Testing.Mood"), import("Vector2")
               node = sample:Instantiate()
               probe = node:GetComponent(Probe))");
    }

    // The chunk's name is what puts "test:1:" in front of the errors that the tests expect.
    void Run(std::string_view source) { lua->Run(source, "test"); }

    std::unique_ptr<LuaState> lua = std::make_unique<LuaState>();
};

TEST_F(Lua, ScriptsUseMembersOverloadsEnumerationsAndContainers)
{
    // An object or enumerator that reaches Lua twice must be the same table key both times, which
    // the lookups with node and Mood.Cross check. Lists count from 1 in Lua, while probe[0] goes
    // to the object's own index operator. A plain table serves as a struct or vector: 2 * (1, 2) -
    // {1, 1} gives (1, 3).
    Run(R"(
        assert(probe:Kind(1) == "integer" and probe:Kind(1.5) == "float" and probe:Kind("x", nil, 2) == 2)
        assert(probe.Node == node and ({[node] = true})[probe.Node] and is_a(probe, import("Component")))
        probe.mood = Mood.Cross
        assert(probe.mood == Mood(5) and probe.mood.Name == "Cross" and ({[Mood.Cross] = true})[probe.mood])
        probe.slots = {{size = 4, holder = node}}
        assert(probe[0] == 4 and probe.slots[1].holder == node and math.type(probe.order) == "integer")
        assert(Probe.Invert({a = 1, b = 7})[7] == "b")
        assert(2 * Vector2(1, 2) - {1, 1} == Vector2(1, 3))
        assert(coroutine.wrap(function() return probe:Kind(1) end)() == "integer"))");
}

TEST_F(Lua, AWrongUseIsALuaErrorWithItsLine)
{
    // A node passed in place of the probe gets the same message as no object at all. 1 << 40 is an
    // integer in Lua but does not fit order, so it is refused as one.
    const std::pair<const char*, const char*> cases[] = {
        {"probe:Poke('x')", "test:1: Probe.Poke cannot be called with ('x')"},
        {"probe.Poke()", "test:1: Probe.Poke needs an object"},
        {"probe.Poke(node)", "test:1: Probe.Poke needs an object"},
        {"probe.order = 1.5", "test:1: Probe.order cannot be set to float"},
        {"probe.order = 1 << 40", "cannot be set to integer"},
        {"return node.nothing", "test:1: Node has no member 'nothing'"},
        {"return probe[3]", "test:1: "},
        {"return Probe.order", "cannot be read here"},
        {"return Mood.Nope", "has no member"},
        {"import('Nope')", "test:1: Unknown type 'Nope'"},
        {"Probe()", "cannot be constructed"},
    };
    for (const auto& [source, message] : cases)
    {
        EXPECT_THAT([&] { Run(source); }, testing::ThrowsMessage<ScriptError>(testing::HasSubstr(message))) << source;
    }
}

TEST_F(Lua, TheSameFunctionIsTheSameListener)
{
    // The first Poke passes 1, so pokes would be 2 if count had been added twice. Poke(10) would
    // add 10 if the removal had not found the listener.
    Run(R"(
        local pokes = 0
        local function count(times) pokes = pokes + times end
        probe.OnPoked:AddListener(count)
        probe.OnPoked:AddListener(count)
        probe:Poke()
        probe.OnPoked:RemoveListener(count)
        probe:Poke(10)
        assert(pokes == 1))");
}

TEST_F(Lua, WhatIsDestroyedUnderAScriptGoesQuiet)
{
    // The listener destroys the node while OnPoked is still calling it. The routine and the tween
    // are both due after 1, so Wait(2) goes past the moment when either would raise its error. The
    // global poked keeps a reference to an event whose owner is gone.
    Run(R"(
        probe:CallAfter(1, function() error("the routine outlived its owner") end)
        import("Tween").Scale(node, 2, 1):OnComplete(function() error("the tween outlived its owner") end)
        probe.OnPoked:AddListener(function() node:Destroy() end)
        poked = probe.OnPoked
        probe:Poke())");
    Wait(2);
    // The Lua variable still refers to the destroyed probe: asking whether it is alive works,
    // while reading a member or adding a listener is an error that pcall can catch.
    Run(R"(
        assert(not is_alive(probe))
        assert(select(2, pcall(function() return probe.order end)):find("destroyed Probe"))
        assert(not pcall(poked.AddListener, poked, print)))");
}

TEST_F(Lua, AStateClosesAfterTheCallThatAskedForItAndItsReferencesGoInert)
{
    // Taken out beforehand, because the state is gone once the event has been invoked.
    const auto probe = lua->GetGlobal("probe").Get<Ref<Probe>>();
    bool finished = false;
    // This drops the fixture's only state from inside a call that the state is running. The script
    // goes on to collectgarbage and finish after it, so the state has to stay usable until that
    // call returns.
    lua->SetGlobal("close", Value::From(Callback<void()>([this] { lua.reset(); })));
    lua->SetGlobal("finish", Value::From(Callback<void()>([&] { finished = true; })));
    Run(R"(
        data = {1, 2}
        probe:CallAfter(1, function() error("called in a closed state") end)
        probe.OnPoked:AddListener(function() close() collectgarbage() finish() end))");
    const auto data = lua->GetGlobal("data").Get<std::shared_ptr<Table>>();

    probe->OnPoked.Invoke(1);
    Wait(2);
    EXPECT_TRUE(finished);
    // Closing takes the script's listener off the event, and the table still held from C++ reads
    // as empty.
    EXPECT_TRUE(probe->OnPoked.IsEmpty());
    EXPECT_EQ(data->Length(), 0);
}

TEST_F(Lua, AFinaliserMayUseWhatWasFinalisedBeforeIt)
{
    // When a state closes, Lua runs finalisers in the reverse order of their marking. The table in
    // last is marked first, so its __gc runs after that of copy and uses an object already
    // finalised. The pcall takes any error from that; what counts is that Close returns.
    Run(R"(
        last = setmetatable({}, {__gc = function() pcall(function() return mood.Value + copy.order end) end})
        mood, copy = Mood.Cross, node:Clone():GetComponent(Probe))");
    lua->Close();
    EXPECT_FALSE(lua->IsOpen());
}

TEST_F(Lua, EndlessRecursionThroughStatesAndCoroutinesIsAnError)
{
    // Each round goes 150 coroutines deep and then starts the next state. On the way back every
    // level passes on only the matched words, and level 0 adds no position, so the message stays
    // the same through all of them.
    const char* source = R"(
        local function dive(levels)
            if levels == 0 then return again() end
            local ok, message = coroutine.resume(coroutine.create(dive), levels - 1)
            if not ok then error(message:match("%a+ stack overflow"), 0) end
        end
        dive(150))";
    // Every round has a state of its own, so that Lua's limit on one state never ends it.
    Callback<void()> again;
    // The function refers to itself, so the variable has to exist before it is assigned.
    again = [&] {
        LuaState inner;
        inner.SetGlobal("again", Value::From(again));
        inner.Run(source, "dive");
    };
    EXPECT_THAT(again, testing::ThrowsMessage<ScriptError>(testing::HasSubstr("Lua stack overflow")));
}

TEST_F(Lua, ANodeMayBeClonedIntoItself)
{
    // A copy placed below its own source must not copy itself. The first copy has one child,
    // inner, and not the copy as a second; the second lies below inner, and its own copy of inner
    // is empty.
    Run(R"(
        local inner = import("Node").Create("inner", node)
        assert(node:Clone(node).ChildCount == 1 and node:Clone(inner):Child(0).ChildCount == 0))");
}

TEST_F(Lua, ObjectsTablesAndFunctionsPassBetweenStates)
{
    Run("shared = {probe = probe, twice = function(n) return 2 * n end} loop = {} loop.self = loop");
    LuaState other;
    other.SetGlobal("shared", lua->GetGlobal("shared"));
    EXPECT_EQ(other.Run("assert(shared.twice(2) == 4) return shared.probe", "other").at(0), lua->GetGlobal("probe"));
    // A table that contains itself is refused with an error, where following it would never end.
    EXPECT_THROW(other.SetGlobal("loop", lua->GetGlobal("loop")), ScriptError);
}

TEST_F(Lua, WhatAScriptDropsServesItsNextRoundWithoutTheHeap)
{
    // Tables, texts and closures of its own, the list among them larger than the block pool's blocks, and a list of
    // copies that C++ hands it.
    Run(R"(probe.slots = {{size = 4, holder = node}, {size = 5, holder = node}}
           function play_round()
               local made = {}
               for i = 1, 40 do made[i] = {i, tostring(i) .. " of them", function() return i end} end
               assert(probe.slots[2].size == 5)
               made = nil
               collectgarbage()
           end)");
    const Value function = lua->GetGlobal("play_round");
    auto* round = CastObject<Callable>(function.IfObject());
    ASSERT_NE(round, nullptr);
    // The sanitizer's allocator moves every block that grows in place, so its first rounds keep larger blocks apart.
    for (int played = 0; played < 5; ++played)
    {
        const std::int64_t before = Testing::HeapAllocations();
        LuaState::CallForFirstResult(*round, {});
        // Rounds 0 and 1 fill what the later ones use again; rounds 2 to 4 must allocate nothing.
        // The script collects its garbage at the end of each round, so the blocks are free before
        // the next one starts.
        if (played > 1)
        {
            EXPECT_EQ(Testing::HeapAllocations() - before, 0) << played;
        }
    }
}

TEST(LuaMemory, CountsWhatTheStatesHoldUntilTheyClose)
{
    const std::size_t before = LuaState::MemoryInUse();
    {
        LuaState lua;
        lua.Run("big = {} for i = 1, 100000 do big[i] = i end", "fill");
        const std::size_t filled = LuaState::MemoryInUse();
        // 100,000 integers of 8 bytes take at least 800,000 bytes. The count spans all states, so
        // it is compared with its value from before.
        EXPECT_GT(filled, before + 800000);

        lua.Run("big = nil collectgarbage()", "empty");
        EXPECT_LT(LuaState::MemoryInUse(), filled - 800000);
    }
    EXPECT_EQ(LuaState::MemoryInUse(), before);
}

} // namespace
