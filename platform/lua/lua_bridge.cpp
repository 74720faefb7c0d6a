#include "platform/lua/lua_bridge.h"

#include "platform/core/block_pool.h"
#include "platform/lua/lua_objects.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace Platform
{
namespace
{

/// A table that is copied into a state may nest this deep; more means that it holds itself.
constexpr int DeepestCopy = 64;
constexpr int WorkingSlots = 8;

/// Lua limits the nesting of each state and coroutine by itself, so calls that pass between them could go on until the
/// machine's stack ends. Together they may take this much of it.
constexpr std::uintptr_t MostStackBytes = 2 << 20;
/// Where the outermost call into any state began; 0 outside of one.
thread_local std::uintptr_t outermostFrame = 0;

/// What all states hold, for the memory report.
std::atomic<std::size_t> allocatedBytes = 0;

/// Larger blocks that the states gave back, a few of them, for the next of about the same size: a table's hash part
/// and a state's stack shrink and grow again with the collector's cycles.
struct LargeBlocks
{
    static constexpr std::size_t LargestKept = 64 * 1024;

    struct Kept
    {
        void* block = nullptr;
        std::size_t bytes = 0;
    };
    std::array<Kept, 8> kept{};

    ~LargeBlocks();
};

/// Set once the thread's blocks are gone; blocks given back later, as its last states close, are freed.
thread_local bool largeBlocksGone = false;
thread_local LargeBlocks largeBlocks;

LargeBlocks::~LargeBlocks()
{
    largeBlocksGone = true;
    for (Kept& shelved : kept)
    {
        std::free(std::exchange(shelved.block, nullptr));
    }
}

/// A kept block for `bytes`, or null. One at least as large serves, as a malloc's larger block does; Lua gives it back
/// as `bytes`.
void* TakeKept(std::size_t bytes) noexcept
{
    if (!largeBlocksGone)
    {
        for (LargeBlocks::Kept& shelved : largeBlocks.kept)
        {
            if (shelved.block && shelved.bytes >= bytes && shelved.bytes / 2 <= bytes)
            {
                return std::exchange(shelved.block, nullptr);
            }
        }
    }
    return nullptr;
}

void* TakeLarge(std::size_t bytes) noexcept
{
    void* kept = TakeKept(bytes);
    return kept ? kept : std::malloc(bytes);
}

void GiveLarge(void* block, std::size_t bytes) noexcept
{
    if (!largeBlocksGone && bytes <= LargeBlocks::LargestKept)
    {
        for (LargeBlocks::Kept& shelved : largeBlocks.kept)
        {
            if (!shelved.block)
            {
                shelved = {block, bytes};
                return;
            }
        }
    }
    std::free(block);
}

/// A block of `bytes`: from the block pool when it is small, as most of a script's tables, closures and texts are,
/// so that the garbage of one frame serves the next; from the heap, or a few kept ones, when it is larger.
void* Take(std::size_t bytes) noexcept
{
    if (bytes > BlockPool::LargestBlock)
    {
        return TakeLarge(bytes);
    }
    try
    {
        return BlockPool::Take(bytes);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void Give(void* block, std::size_t bytes) noexcept
{
    if (bytes > BlockPool::LargestBlock)
    {
        GiveLarge(block, bytes);
    }
    else
    {
        BlockPool::Give(block, bytes);
    }
}

void* Allocate(void* /*context*/, void* block, std::size_t oldSize, std::size_t newSize)
{
    // Lua passes the type of a new object as the old size.
    const std::size_t heldBefore = block ? oldSize : 0;
    if (newSize == 0)
    {
        if (block)
        {
            Give(block, oldSize);
        }
        allocatedBytes -= heldBefore;
        return nullptr;
    }
    void* moved = nullptr;
    if (!block)
    {
        moved = Take(newSize);
    }
    else if (oldSize > BlockPool::LargestBlock && newSize > BlockPool::LargestBlock)
    {
        if ((moved = TakeKept(newSize)))
        {
            std::memcpy(moved, block, std::min(oldSize, newSize));
            GiveLarge(block, oldSize);
        }
        else
        {
            moved = std::realloc(block, newSize);
        }
    }
    else if (oldSize <= BlockPool::LargestBlock && newSize <= BlockPool::LargestBlock &&
             BlockPool::SameSize(oldSize, newSize))
    {
        moved = block;
    }
    else if ((moved = Take(newSize)))
    {
        std::memcpy(moved, block, std::min(oldSize, newSize));
        Give(block, oldSize);
    }
    else if (newSize < oldSize)
    {
        // Lua counts on a block's shrinking never failing; a block at least as large serves, as any malloc's does.
        moved = block;
    }
    if (moved)
    {
        allocatedBytes += newSize - heldBefore;
    }
    return moved;
}

int Panic(lua_State* lua)
{
    const char* message = lua_tostring(lua, -1);
    std::fprintf(stderr, "Lua panic: %s\n", message ? message : "(not a text)");
    return 0;
}

lua_State* NewState()
{
    lua_State* lua = lua_newstate(Allocate, nullptr);
    if (lua)
    {
        lua_atpanic(lua, Panic);
    }
    return lua;
}

struct ProtectedAction
{
    void (*run)(lua_State*, void*);
    void* context;
};

int RunAction(lua_State* lua)
{
    const auto& action = *static_cast<ProtectedAction*>(lua_touserdata(lua, 1));
    lua_pop(lua, 1);
    action.run(lua, action.context);
    return 0;
}

int AddTraceback(lua_State* lua)
{
    luaL_traceback(lua, lua, luaL_tolstring(lua, 1, nullptr), 1);
    return 1;
}

int CallHeldFunction(lua_State* lua)
{
    LuaBridge& bridge = LuaBridge::Of(lua);
    auto* function = CastObject<Callable>(LuaObjects::ValueAt(lua, lua_upvalueindex(1))->IfObject());
    return function ? bridge.PushAll(lua, function->Call(bridge.ReadFrom(lua, 1))) : 0;
}

/// Lua's own order differs from run to run. This one does not: integers, then texts, then the rest.
bool KeyComesFirst(const Table::Entry& a, const Table::Entry& b)
{
    const auto rank = [](const Value& key) { return key.IfInteger() ? 0 : key.IfText() ? 1 : key.IfEnum() ? 2 : 3; };
    if (rank(a.first) != rank(b.first))
    {
        return rank(a.first) < rank(b.first);
    }
    if (a.first.IfInteger())
    {
        const auto place = [](const Value& key) { return std::pair(*key.IfInteger() < 1, *key.IfInteger()); };
        return place(a.first) < place(b.first);
    }
    if (a.first.IfEnum())
    {
        return a.first.IfEnum()->number < b.first.IfEnum()->number;
    }
    return a.first.IfText() && *a.first.IfText() < *b.first.IfText();
}

} // namespace

/// Keeps a table or function in the registry while C++ holds it.
class LuaBridge::Reference
{
public:
    Reference(LuaBridge& bridge, lua_State* lua, int index)
        : bridge(bridge.shared_from_this()), identity(lua_topointer(lua, index))
    {
        lua_pushvalue(lua, index);
        slot = luaL_ref(lua, LUA_REGISTRYINDEX);
    }

    virtual ~Reference()
    {
        bridge->references.erase(identity);
        if (bridge->IsOpen() && lua_checkstack(bridge->main, WorkingSlots))
        {
            luaL_unref(bridge->main, LUA_REGISTRYINDEX, slot);
        }
    }

    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    void Push(lua_State* lua) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, slot); }

    const std::shared_ptr<LuaBridge> bridge;

private:
    const void* identity;
    int slot;
};

class LuaBridge::TableReference final : public Table, public Reference
{
public:
    using Reference::Reference;

    std::int64_t Length() const override
    {
        std::int64_t length = 0;
        bridge->Protect([&](lua_State* lua) {
            Push(lua);
            length = luaL_len(lua, -1);
        });
        return length;
    }

    Value Get(const Value& key) const override
    {
        Value value;
        bridge->Protect([&](lua_State* lua) {
            Push(lua);
            bridge->Push(lua, key);
            lua_gettable(lua, -2);
            value = bridge->Read(lua, -1);
        });
        return value;
    }

    void Set(const Value& key, const Value& value) override
    {
        bridge->Protect([&](lua_State* lua) {
            Push(lua);
            bridge->Push(lua, key);
            bridge->Push(lua, value);
            lua_settable(lua, -3);
        });
    }

    std::vector<Entry> Entries() const override
    {
        std::vector<Entry> entries;
        bridge->Protect([&](lua_State* lua) {
            Push(lua);
            for (lua_pushnil(lua); lua_next(lua, 1); lua_pop(lua, 1))
            {
                entries.emplace_back(bridge->Read(lua, -2), bridge->Read(lua, -1));
            }
        });
        std::ranges::stable_sort(entries, KeyComesFirst);
        return entries;
    }
};

class LuaBridge::FunctionReference final : public Callable, public Reference
{
public:
    using Reference::Reference;

    std::vector<Value> Call(std::span<const Value> arguments) override
    {
        // The call may release the last hold on this reference.
        LuaBridge& owner = *bridge;
        std::vector<Value> results;
        owner.Protect([&](lua_State* lua) {
            Push(lua);
            lua_call(lua, owner.PushAll(lua, arguments), LUA_MULTRET);
            results = owner.ReadFrom(lua, 1);
        });
        return results;
    }

    std::optional<Value> CallForFirstResult(std::span<const Value> arguments)
    {
        LuaBridge& owner = *bridge;
        std::optional<Value> result;
        owner.Protect([&](lua_State* lua) {
            Push(lua);
            lua_call(lua, owner.PushAll(lua, arguments), LUA_MULTRET);
            if (lua_gettop(lua) > 0)
            {
                result.emplace(owner.Read(lua, 1));
            }
        });
        return result;
    }

    bool IsAlive() const override { return bridge->IsOpen() && !bridge->closeRequested; }
};

std::optional<Value> LuaBridge::CallForFirstResult(Callable& function, std::span<const Value> arguments)
{
    if (auto* scriptFunction = dynamic_cast<FunctionReference*>(&function))
    {
        return scriptFunction->CallForFirstResult(arguments);
    }
    const std::vector<Value> results = function.Call(arguments);
    return results.empty() ? std::nullopt : std::optional<Value>(std::in_place, results.front());
}

std::size_t LuaBridge::AllocatedBytes()
{
    return allocatedBytes;
}

LuaBridge::LuaBridge() : main(NewState())
{
    if (!main)
    {
        throw std::bad_alloc();
    }
    *static_cast<LuaBridge**>(lua_getextraspace(main)) = this;
}

LuaBridge::~LuaBridge()
{
    Close();
}

LuaBridge& LuaBridge::Of(lua_State* lua)
{
    return **static_cast<LuaBridge**>(lua_getextraspace(lua));
}

void LuaBridge::Close()
{
    closeRequested = true;
    if (callDepth == 0 && main)
    {
        lua_close(std::exchange(main, nullptr));
    }
}

void LuaBridge::RunProtected(void (*run)(lua_State*, void*), void* context)
{
    if (!main)
    {
        return;
    }
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (outermostFrame > frame + MostStackBytes || !lua_checkstack(main, WorkingSlots))
    {
        throw ScriptError("Lua stack overflow");
    }

    const auto held = shared_from_this();
    ProtectedAction action{run, context};
    const int top = lua_gettop(main);
    lua_pushcfunction(main, AddTraceback);
    lua_pushcfunction(main, LuaEntry<RunAction>);
    lua_pushlightuserdata(main, &action);

    ++callDepth;
    const std::uintptr_t outer = std::exchange(outermostFrame, std::max(outermostFrame, frame));
    const int status = lua_pcall(main, 1, 0, top + 1);
    outermostFrame = outer;
    const char* text = status == LUA_OK ? "" : lua_tostring(main, -1);
    const std::string message = text ? text : "Unknown Lua error";
    lua_settop(main, top);
    --callDepth;

    if (closeRequested)
    {
        Close();
    }
    if (status != LUA_OK)
    {
        throw ScriptError(message);
    }
}

void LuaBridge::Push(lua_State* lua, const Value& value, int depth)
{
    luaL_checkstack(lua, WorkingSlots, nullptr);
    if (const bool* flag = value.IfBool())
    {
        lua_pushboolean(lua, *flag);
    }
    else if (const std::int64_t* integer = value.IfInteger())
    {
        lua_pushinteger(lua, *integer);
    }
    else if (const double* number = value.IfFloat())
    {
        lua_pushnumber(lua, *number);
    }
    else if (const std::string* text = value.IfText())
    {
        lua_pushlstring(lua, text->data(), text->size());
    }
    else if (value.IfEnum())
    {
        LuaObjects::PushEnum(lua, *value.IfEnum());
    }
    else if (value.IfObject())
    {
        PushObject(lua, value, depth);
    }
    else
    {
        lua_pushnil(lua);
    }
}

void LuaBridge::PushObject(lua_State* lua, const Value& value, int depth)
{
    Object* object = value.IfObject();
    if (const auto* reference = dynamic_cast<Reference*>(object); reference && reference->bridge.get() == this)
    {
        reference->Push(lua);
    }
    else if (const auto* table = dynamic_cast<Table*>(object))
    {
        if (depth > DeepestCopy)
        {
            throw ScriptError("A table that holds itself cannot be copied to another script");
        }
        lua_newtable(lua);
        const auto pushEntry = [&](const Value& key, const Value& item) {
            Push(lua, key, depth + 1);
            Push(lua, item, depth + 1);
            lua_rawset(lua, -3);
        };
        if (const auto* held = dynamic_cast<const ValueTable*>(table))
        {
            held->ForEachEntry(pushEntry);
        }
        else
        {
            for (const auto& [key, item] : table->Entries())
            {
                pushEntry(key, item);
            }
        }
    }
    else
    {
        LuaObjects::PushObject(lua, value);
        if (dynamic_cast<Callable*>(object))
        {
            lua_pushcclosure(lua, LuaEntry<CallHeldFunction>, 1);
        }
    }
}

int LuaBridge::PushAll(lua_State* lua, std::span<const Value> values)
{
    for (const Value& value : values)
    {
        Push(lua, value);
    }
    return static_cast<int>(values.size());
}

Value LuaBridge::Read(lua_State* lua, int index)
{
    luaL_checkstack(lua, WorkingSlots, nullptr);
    switch (lua_type(lua, index))
    {
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        return lua_isinteger(lua, index) ? Value(lua_tointeger(lua, index)) : Value(lua_tonumber(lua, index));
    case LUA_TSTRING: {
        std::size_t size = 0;
        const char* text = lua_tolstring(lua, index, &size);
        return std::string(text, size);
    }
    case LUA_TTABLE:
        return ReadReference<TableReference>(lua, index);
    case LUA_TFUNCTION:
        return ReadReference<FunctionReference>(lua, index);
    default: {
        const Value* held = LuaObjects::ValueAt(lua, index);
        return held ? *held : Value();
    }
    }
}

std::vector<Value> LuaBridge::ReadFrom(lua_State* lua, int first)
{
    std::vector<Value> values;
    for (int index = first; index <= lua_gettop(lua); ++index)
    {
        values.push_back(Read(lua, index));
    }
    return values;
}

template <class Kind>
Value LuaBridge::ReadReference(lua_State* lua, int index)
{
    if (!IsOpen())
    {
        return {};
    }
    const void* identity = lua_topointer(lua, index);
    if (const auto known = references.find(identity); known != references.end())
    {
        return Value::OfObject(known->second);
    }

    const auto reference = std::make_shared<Kind>(*this, lua, index);
    references[identity] = reference.get();
    return Value::OfObject(reference.get());
}

} // namespace Platform
