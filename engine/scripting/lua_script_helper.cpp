/*
 * Runs a script in a Lua state of its own and keeps its errors from the caller. A load replaces
 * the state, installs the script's globals, runs the source and closes the state again if that
 * fails; hooks are then looked up by name and called through TryCall, which logs a ScriptError and
 * reports failure. Script code can close or destroy the host that is running it, so loads and hook
 * calls first copy what they need afterwards, such as the script's path. While files run, a stack
 * of folders tells dofile where relative paths start.
 */
#include "engine/scripting/lua_script_helper.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_file_system.h"
#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/time/date_time.h"
#include "platform/types/variadic_function.h"

namespace OrvelEngine
{
namespace
{

constexpr std::pair<const char*, bool> DefineFlags[] = {
    {"ENGINE_EDITOR", false}, {"DEV_BUILD", false}, {"TEST_BUILD", false}, {"USE_CHEATS", false}, {"WINDOWS", false},
    {"OSX", false},           {"IOS", false},       {"ANDROID", true},     {"GOOGLE", true},      {"AMAZON", false},
};

std::string FolderOf(std::string_view path)
{
    // Without a separator there is no folder: `menu.lua` gives an empty text, `ui/menu.lua` gives
    // `ui`.
    const std::size_t separator = path.find_last_of("/\\");
    return std::string(path.substr(0, separator == path.npos ? 0 : separator));
}

std::string ChunkNameOf(std::string_view path)
{
    // For `ui/menu.v2.lua` the name is `menu.v2`, as only the last extension goes. With no
    // separator, npos + 1 wraps to 0 and the whole path is the file name.
    const std::string_view file = path.substr(path.find_last_of("/\\") + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

/// A script's value as the formatter should see it: numbers and dates keep their specifiers.
struct ScriptArgument
{
    const Value& value;

    std::string ToString(std::string_view specifier) const
    {
        if (value.IsNumber())
        {
            return value.IfInteger() ? ToText(*value.IfInteger(), specifier) : ToText(*value.IfFloat(), specifier);
        }
        if (const auto* date = CastObject<DateTime>(value.IfObject()))
        {
            return ToText(*date, specifier);
        }
        if (const auto* span = CastObject<TimeSpan>(value.IfObject()))
        {
            return ToText(*span, specifier);
        }
        return value.ToString();
    }
};

VarArgs StringFormat(std::span<const Value> arguments)
{
    if (arguments.empty() || !arguments[0].IfText())
    {
        throw ScriptError("StringFormat needs a format text");
    }
    std::vector<ScriptArgument> values;
    for (const Value& argument : arguments.subspan(1))
    {
        values.push_back({argument});
    }

    const auto text = TryFormatList(*arguments[0].IfText(), std::vector<FormatArgument>(values.begin(), values.end()));
    if (!text)
    {
        throw ScriptError("StringFormat cannot fill " + arguments[0].Quoted());
    }
    return {*text};
}

std::function<void(const std::string&)>& LoadFailureListener()
{
    // Built on first use and shared by all hosts. An empty function means that nobody listens.
    static std::function<void(const std::string&)> listener;
    return listener;
}

/// The binding adapts a function to a callback of any shape, so there is nothing left to register.
VarArgs RegisterLuaDelegateType(std::span<const Value>)
{
    return {};
}

} // namespace

LuaScriptHelper::LuaScriptHelper() : luaRoot(AppPaths::LuaScripts()), fs(Container::Get<ILuaFileSystem>()) {}

// The delegated constructor has finished by the time the body runs, so if the body throws, the
// destructor still closes the state.
LuaScriptHelper::LuaScriptHelper(Object* context) : LuaScriptHelper()
{
    InitLuaObject(context);
}

LuaScriptHelper::LuaScriptHelper(std::string_view scriptPath, Object* context) : LuaScriptHelper()
{
    LoadScript(scriptPath, context);
}

LuaScriptHelper::~LuaScriptHelper()
{
    Dispose();
}

bool LuaScriptHelper::LoadScript(std::string_view path, Object* context)
{
    // Kept relative to the root for log lines: with root `/lua`, `/lua/ui/menu.lua` becomes
    // `/ui/menu.lua`. A new string replaces the shared one, so calls still running keep the name
    // they started with.
    scriptPath =
        std::make_shared<std::string>(luaRoot.empty() ? std::string(path) : Strings::Replace(path, luaRoot, ""));
    scriptPack = std::make_shared<std::string>(fs ? fs->Origin() : std::string());
    const std::string chunkName = ChunkNameOf(path);
    // Turns null if the script destroys this host, after which no member may be touched.
    const Ref<LuaScriptHelper> self = this;
    const bool loaded = InternalLoad(fs ? fs->ReadFileToBytes(path) : std::nullopt, FolderOf(path), context, chunkName);
    // Told with the script's path where Lua names only its chunk. A copy: the listener may set another.
    if (!loaded && self && LoadFailureListener())
    {
        const auto listener = LoadFailureListener();
        // Lua starts its message with the chunk name, so `menu:12: oops` is told as
        // `/ui/menu.lua:12: oops`. Other messages pass unchanged.
        listener(loadError.starts_with(chunkName + ":") ? *scriptPath + loadError.substr(chunkName.size()) : loadError);
    }
    return loaded;
}

void LuaScriptHelper::SetLoadFailureListener(std::function<void(const std::string& error)> listener)
{
    LoadFailureListener() = std::move(listener);
}

bool LuaScriptHelper::DoScript(std::string_view luaScript, std::string_view chunkName, Object* context)
{
    scriptPath = std::make_shared<std::string>();
    scriptPack = std::make_shared<std::string>();
    return InternalLoad(std::string(luaScript), luaRoot, context, chunkName);
}

std::optional<std::vector<Value>> LuaScriptHelper::DoString(std::string_view source, std::string_view chunkName)
{
    const std::shared_ptr<const std::string> path = scriptPath;
    if (!state)
    {
        Log(*path, Format("DoString. No script is loaded for '{0}'", source));
        return std::nullopt;
    }
    try
    {
        // The temporary copy keeps the state object alive until Run returns, even when the chunk
        // makes this host drop it.
        return std::shared_ptr(state)->Run(source, chunkName);
    }
    catch (const ScriptError& error)
    {
        Log(*path, error.what(), *scriptPack);
        return std::nullopt;
    }
}

bool LuaScriptHelper::InternalLoad(const std::optional<std::string>& source, std::string folder, Object* context,
                                   std::string_view chunkName)
{
    if (disposed)
    {
        return false;
    }
    InitLuaObject(context);
    const Ref<LuaScriptHelper> self = this;
    const auto path = scriptPath;
    const auto pack = scriptPack;
    const auto loading = state;
    pathStack = {std::move(folder)};

    bool loaded = true;
    loadError.clear();
    try
    {
        if (!source)
        {
            // Thrown inside the try, so that an unreadable file is logged, remembered and followed
            // by closing the state, like a script that fails.
            throw ScriptError(Format("{0}: the script file cannot be read", *path));
        }
        loading->Run(*source, chunkName);
        loading->CollectGarbage();
    }
    catch (const ScriptError& error)
    {
        Log(*path, error.what(), *pack);
        loaded = false;
        if (self)
        {
            // The log has the full message; only its first line is kept here, without the stack
            // trace.
            const std::string_view message = error.what();
            loadError = message.substr(0, message.find('\n'));
        }
    }

    // The script may have disposed this host or started another load on it. Then the stack and the
    // state are no longer this load's to clear, and only the outcome is returned.
    if (self && state == loading)
    {
        pathStack.clear();
        if (!loaded)
        {
            CloseState();
        }
    }
    return loaded;
}

void LuaScriptHelper::InitLuaObject(Object* context)
{
    CloseState();
    state = std::make_shared<LuaState>();
    if (fs)
    {
        fs->AddModuleSearch(*state);
    }

    const auto define = [this](const char* name, VariadicFunction::Body body) {
        state->SetGlobal(name, std::make_shared<VariadicFunction>(std::move(body)));
    };
    const auto pathOf = [](std::span<const Value> arguments) {
        return (arguments.empty() ? Value() : arguments[0]).Get<std::string>();
    };
    define("dofile", {this, [this, pathOf](std::span<const Value> arguments) { return DoFile(pathOf(arguments)); }});
    define("reloadfile",
           {this, [this, pathOf](std::span<const Value> arguments) { return ReloadFile(pathOf(arguments)); }});
    define("StringFormat", StringFormat);
    define("RegisterLuaDelegateType", RegisterLuaDelegateType);
    state->SetGlobal("this", Value::Weakly(context));
    SetDefineDirectives();
}

void LuaScriptHelper::SetDefineDirectives()
{
    for (const auto& [name, value] : DefineFlags)
    {
        state->SetGlobal(name, value);
    }
}

void LuaScriptHelper::CloseState()
{
    // Cached functions belong to the state that is closing; one left here would be handed out for
    // the next script.
    functionsCache.clear();
    // The member is null before Close runs, so a nested call to this method returns at once.
    const auto closing = std::exchange(state, nullptr);
    if (!closing)
    {
        return;
    }
    if (fs)
    {
        fs->RemoveModuleSearch(*closing);
    }
    closing->Close();
}

void LuaScriptHelper::Dispose()
{
    // Stays set, so InternalLoad refuses later loads. It is set before closing, so nothing that
    // runs meanwhile can start one.
    disposed = true;
    CloseState();
}

void LuaScriptHelper::CollectGarbage()
{
    if (state)
    {
        state->CollectGarbage();
    }
}

VarArgs LuaScriptHelper::DoFile(const std::string& filePath)
{
    const bool isAbsolute = filePath.starts_with('/');
    // With no file running, a relative path has no base. An absolute one starts at the script root
    // and works at any time.
    if (!isAbsolute && pathStack.empty())
    {
        throw ScriptError(Format("dofile('{0}') needs a leading '/' once the script has loaded", filePath));
    }
    return RunFile(isAbsolute ? luaRoot : pathStack.back(), filePath);
}

VarArgs LuaScriptHelper::ReloadFile(const std::string& filePath)
{
    // LoadScript took the root off the stored path, so it is put back here. Unlike dofile, a
    // relative path starts at the script's own folder even after the load.
    const std::string ownPath = luaRoot.empty() ? *scriptPath : Utils::PathCombine(luaRoot, *scriptPath);
    return RunFile(filePath.starts_with('/') ? luaRoot : FolderOf(ownPath), filePath);
}

VarArgs LuaScriptHelper::RunFile(std::string_view baseFolder, std::string_view filePath)
{
    const std::string path = Utils::PathCombine(baseFolder, filePath);
    const auto source = fs && fs->FileExists(path) ? fs->ReadFileToBytes(path) : std::nullopt;
    if (!source || !state)
    {
        throw ScriptError(Format("File '{0}' doesn't exists!", path));
    }

    struct FolderScope
    {
        Ref<LuaScriptHelper> host;

        // Runs on return and on an exception alike. The file may have destroyed the host, or a new
        // load may have cleared the stack, so both are checked before the pop.
        ~FolderScope()
        {
            if (host && !host->pathStack.empty())
            {
                host->pathStack.pop_back();
            }
        }
    };
    // If the push throws, no scope exists yet and nothing is popped. While `ui/parts/list.lua`
    // runs, dofile('row.lua') reads `ui/parts/row.lua`.
    pathStack.push_back(FolderOf(path));
    const FolderScope scope{this};
    const std::vector<Value> results = std::shared_ptr(state)->Run(*source, ChunkNameOf(path));
    return VarArgs(results.begin(), results.end());
}

Value LuaScriptHelper::GetGlobal(std::string_view name) const
{
    return state ? state->GetGlobal(name) : Value();
}

std::shared_ptr<LuaFunction> LuaScriptHelper::GetFunction(std::string_view funcName) const
{
    return SharedFrom(CastObject<LuaFunction>(GetGlobal(funcName).IfObject()));
}

std::shared_ptr<LuaFunction> LuaScriptHelper::GetCachedFunction(std::string_view funcName)
{
    if (!state)
    {
        return nullptr;
    }
    auto cached = functionsCache.find(funcName);
    if (cached == functionsCache.end())
    {
        // Misses are stored too, so a function that the script defines after the first lookup
        // stays unseen until the state is replaced.
        cached = functionsCache.emplace(funcName, GetFunction(funcName)).first;
    }
    return cached->second;
}

template <class Action>
bool LuaScriptHelper::TryCall(const LuaFunction* function, Action call)
{
    // A null or dead function counts as a skipped hook: failure is reported but not logged.
    if (!function || !function->IsAlive())
    {
        return false;
    }
    const auto path = scriptPath;
    const auto pack = scriptPack;
    // Inside a player action, a call that fails half way leaves none of its writes, as a C++ part that throws leaves
    // none, and the action goes on: a grant whose mark the script never reached would otherwise be kept with the rest,
    // to be granted again. Outside one, each write is on disk as it is made, which the actions that scripts start rely
    // on to survive a kill.
    std::optional<TransactionScope> transaction;
    if (TransactionScope::IsAnyOpen())
    {
        transaction.emplace();
    }
    // Only a ScriptError is handled here; any other exception goes on to the caller.
    try
    {
        call();
        return true;
    }
    catch (const ScriptError& error)
    {
        if (transaction)
        {
            transaction->Rollback();
        }
        Log(*path, error.what(), *pack);
        return false;
    }
}

// The function is held by value, so it survives the call even if the script causes the cache to be
// cleared.
std::optional<VarArgs> LuaScriptHelper::CallWithValues(std::shared_ptr<LuaFunction> function,
                                                       std::span<const Value> args)
{
    VarArgs results;
    if (!TryCall(function.get(), [&] { function->Call(args).swap(results); }))
    {
        return std::nullopt;
    }
    return results;
}

LuaScriptHelper::FirstResult LuaScriptHelper::CallForFirstResult(std::shared_ptr<LuaFunction> function,
                                                                 std::span<const Value> args)
{
    FirstResult result;
    // Success with no value means that the function ran and returned nothing, which the typed
    // CallFunction logs as a bad result.
    result.succeeded = TryCall(function.get(), [&] { result.value = LuaState::CallForFirstResult(*function, args); });
    return result;
}

void LuaScriptHelper::Log(const std::string& path, std::string_view message, const std::string& pack)
{
    if (pack.empty())
    {
        Console::Error(Format("[{0}] {1}", path, message));
        return;
    }
    // The pack goes on the first line, before the stack trace.
    const std::size_t lineEnd = std::min(message.find('\n'), message.size());
    // With no line break lineEnd is the message's length, so the last part is empty; npos itself
    // would make substr throw.
    Console::Error(
        Format("[{0}] {1} (in pack '{2}'){3}", path, message.substr(0, lineEnd), pack, message.substr(lineEnd)));
}

void LuaScriptHelper::LogBadResult(const std::string& path, std::string_view name, const Value* value,
                                   const std::type_info& wanted)
{
    // Null stands for no result, or for a nil that the wanted type does not accept.
    Log(path, value ? Format("Lua function '{0}': couldn't cast type '{1}' to '{2}'", name, value->TypeName(),
                             ReadableTypeName(wanted))
                    : Format("Lua function '{0}' doesn't return any value!", name));
}

void LuaScriptHelper::LogTableReadFailure(const Value& key, const Value& value, const std::type_info& wanted)
{
    Console::Error(value.IsNull() ? Format("LuaTable: Key '{0}' not found!", key)
                                  : Format("LuaTable: Couldn't convert '{0}' to '{1}'! Key: '{2}'", value.TypeName(),
                                           ReadableTypeName(wanted), key));
}

} // namespace OrvelEngine
