#pragma once

#include "platform/types/value.h"

namespace Platform
{

class LuaBridge;

/// Which of Lua's own libraries a state opens.
enum class LuaLibraries
{
    /// What content scripts may use, since content can be downloaded: the base functions without `dofile` and
    /// `loadfile`, a `load` that takes source text only, a `require` that searches only where the host says, the
    /// coroutine, math, string, table and utf8 libraries, and of os only `clock`, `date`, `difftime` and `time`.
    /// There is no io and no debug: a script reaches files only through the host.
    Content,
    /// Every standard library, for our own tools and test runners.
    All,
};

/// One Lua 5.3 state with the standard libraries that `LuaLibraries` names and the binding to all described types.
///
/// Scripts get `import(name)`, which gives a type: call it to construct, or use its statics and enumerators. Objects
/// have their fields, properties and methods (`object:Method()`), enumeration values a `Name` and a `Value`. Lists and
/// maps arrive as plain tables. `is_alive(object)` and `is_a(object, type)` test an object; `print`, `printw` and
/// `printe` write to the console; `timer_start`, `timer_stop`, `timer_reset`, `timer_elapsed` (milliseconds) and
/// `timer_remove` drive named stopwatches.
///
/// Tables and functions that leave the state are a Table and a Callable, which go inert when it closes.
class LuaState final : public virtual Object
{
public:
    /// Gives the source of a module, or nothing when there is none of that name.
    using ModuleSearch = Callback<std::optional<std::string>(const std::string& name)>;

    explicit LuaState(LuaLibraries libraries = LuaLibraries::Content);
    ~LuaState() override;
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    /// Asked for during one of the state's own calls, the close happens when the outermost of them returns.
    void Close();
    bool IsOpen() const;

    /// Runs source text and gives what it returns. Throws ScriptError, with chunk name and line.
    std::vector<Value> Run(std::string_view source, std::string_view chunkName);

    /// A dotted name walks nested tables.
    Value GetGlobal(std::string_view name) const;
    /// Throws ScriptError when a table on the way is missing.
    void SetGlobal(std::string_view name, const Value& value);
    std::shared_ptr<Table> NewTable();

    /// Adds, as the last of `require`'s searchers, one that asks `search`. An empty callback removes it.
    void SetModuleSearch(ModuleSearch search);

    void CollectGarbage();

    /// Like Callable::Call, but it builds no list of results, so a call that is made in every frame allocates nothing.
    static std::optional<Value> CallForFirstResult(Callable& function, std::span<const Value> arguments);

private:
    std::shared_ptr<LuaBridge> bridge;
    /// The place in `package.searchers` after Lua's own.
    int moduleSearchIndex = 0;
};

} // namespace Platform
