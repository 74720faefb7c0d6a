#include "engine/scripting/lua_app_scripts.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/scripting/lua_file_system.h"
#include "platform/core/console.h"
#include "platform/text/format.h"

namespace OrvelEngine
{
namespace
{

// The hosts are closed by `Dispose`, in the engine's shutdown order. A process that exits without one leaves them open:
// the services that their scripts hold, and the events those services listen to, may be gone by then.
std::unique_ptr<LuaScriptHelper>& appScript = *new std::unique_ptr<LuaScriptHelper>();
std::unique_ptr<LuaScriptHelper>& configScript = *new std::unique_ptr<LuaScriptHelper>();
bool configInitialized = false;

/// The script's full path; nothing, after a warning, when there is no such file.
std::optional<std::string> FindScript(std::string_view script)
{
    const std::string path = Utils::PathCombine(AppPaths::LuaScripts(), script);
    ILuaFileSystem* fs = Container::Get<ILuaFileSystem>();
    if (fs && fs->FileExists(path))
    {
        return path;
    }
    Console::Warning(Format("Script '{0}' is not found.", script.substr(script.rfind('/') + 1)));
    return std::nullopt;
}

} // namespace

std::optional<std::string> LuaAppScriptReflection::Initialize()
{
    if (const auto path = FindScript("application.lua"))
    {
        appScript = std::make_unique<LuaScriptHelper>();
        if (!appScript->LoadScript(*path, nullptr))
        {
            return appScript->LoadError();
        }
    }
    return std::nullopt;
}

void LuaAppScriptReflection::Dispose()
{
    appScript.reset();
}

LuaScriptHelper* LuaAppScriptReflection::LuaHelper()
{
    return appScript.get();
}

std::optional<std::string> LuaAppConfig::Initialize()
{
    configInitialized = false;
    configScript = std::make_unique<LuaScriptHelper>();
    if (const auto path = FindScript("_configs/app_config.lua"))
    {
        configInitialized = configScript->LoadScript(*path, nullptr);
        if (!configInitialized)
        {
            return configScript->LoadError();
        }
    }
    return std::nullopt;
}

void LuaAppConfig::Dispose()
{
    configInitialized = false;
    configScript.reset();
}

LuaScriptHelper* LuaAppConfig::LuaHelper()
{
    return configScript.get();
}

Value LuaAppConfig::Read(std::string_view path)
{
    if (configInitialized)
    {
        return configScript->GetGlobal(path);
    }
    Console::Error("LuaAppConfig is not initialized or Lua script is not loaded!");
    return {};
}

void LuaAppConfig::LogMismatch(std::string_view path, const Value& value, const std::type_info& wanted)
{
    Console::Error(Format("LuaAppConfig: Path '{0}'. {1}", path,
                          Format("Expected {0}, got {1}", ReadableTypeName(wanted), value.TypeName())));
}

} // namespace OrvelEngine
