/*
 * Sets out what scripts can reach of the scripting host: file access, script helpers, the
 * application and config scripts, formulas and array wrappers. The Describe functions bind members
 * to script names, and RegisterScriptHostTypes enters the types.
 */
#include "engine/scripting/host_types.h"

#include "engine/scripting/formuler.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_array_wrappers.h"
#include "engine/scripting/lua_file_system.h"

namespace OrvelEngine
{
namespace
{

// What scripts pass to RegisterLuaDelegateType. Only the names matter.
struct LuaActionHandler
{
};

struct LuaActionHandlerGeneric
{
};

struct LuaFuncHandlerGeneric
{
};

} // namespace

void ILuaFileSystem::Describe(Type<ILuaFileSystem>& type)
{
    type.Method("ReadFileToString", &ILuaFileSystem::ReadFileToString)
        .Method("ReadFileToBytes", &ILuaFileSystem::ReadFileToBytes)
        .Method("DirectoryExists", &ILuaFileSystem::DirectoryExists)
        .Method("FileExists", &ILuaFileSystem::FileExists)
        .Method("GetDirectories", &ILuaFileSystem::GetDirectories)
        .Method("GetDirectoryName", &ILuaFileSystem::GetDirectoryName);
}

void LuaScriptHelper::Describe(Type<LuaScriptHelper>& type)
{
    type.Constructor<std::string_view, Object*>()
        .Constructor<>()
        .Method("LoadScript", &LuaScriptHelper::LoadScript)
        .Method("DoScript", &LuaScriptHelper::DoScript)
        .Method("GetGlobal", &LuaScriptHelper::GetGlobal)
        .Method("IsFunction", &LuaScriptHelper::IsFunction)
        .Method("CollectGarbage", &LuaScriptHelper::CollectGarbage)
        .Method("Dispose", &LuaScriptHelper::Dispose)
        .Method("CallFunction", [](LuaScriptHelper& self, std::string_view name, const VarArgs& arguments) {
            // As pcall does: whether it worked, then the results.
            const auto results = self.CallWithValues(self.GetFunction(name), arguments);
            // A failed call holds no results, so the answer is false alone, with no error message
            // after it. A call that returns 7 and 8 gives true, 7, 8, and one that returns nothing
            // gives just true.
            VarArgs answer = results.value_or(VarArgs());
            answer.insert(answer.begin(), results.has_value());
            return answer;
        });
}

void LuaAppScriptReflection::Describe(Type<LuaAppScriptReflection>& type)
{
    // Null before Initialize, after Dispose and when no application.lua was found, but still set
    // when the script was found and failed to load.
    type.StaticProperty("LuaHelper", &LuaAppScriptReflection::LuaHelper);
}

void LuaAppConfig::Describe(Type<LuaAppConfig>& type)
{
    // With Value as T the integer and float check in TryGet never applies. A null global, or a
    // config that is not loaded, yields the default.
    type.StaticProperty("LuaHelper", &LuaAppConfig::LuaHelper).StaticMethod("Get", &LuaAppConfig::Get<Value>);
}

void RegisterScriptHostTypes()
{
    RegisterType<ILuaFileSystem>();
    RegisterType<LuaScriptHelper>();
    RegisterType<LuaAppScriptReflection>();
    RegisterType<LuaAppConfig>();
    RegisterType<Formuler>();
    RegisterType<LuaArrayWrapper1D<Value>>("LuaArrayWrapper1D");
    RegisterType<LuaArrayWrapper2D<Value>>("LuaArrayWrapper2D");
    // Scripts know these by the dotted string, not by the struct's name, so the string is the part
    // to keep stable.
    RegisterType<LuaActionHandler>("LuaScriptHelper.LuaActionHandler");
    RegisterType<LuaActionHandlerGeneric>("LuaScriptHelper.LuaActionHandlerGeneric");
    RegisterType<LuaFuncHandlerGeneric>("LuaScriptHelper.LuaFuncHandlerGeneric");
}

} // namespace OrvelEngine
