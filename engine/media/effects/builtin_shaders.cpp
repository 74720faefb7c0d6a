/*
 * Builds shader objects from the built-in shader folder, pasting included files into the source
 * first. Nothing is cached: each LoadAll reads and builds the whole set anew, and Find does so for
 * a single shader, so callers should keep the result.
 */
#include "engine/media/effects/builtin_shaders.h"

#include "engine/core/logger.h"
#include "engine/resources/builtin_assets.h"
#include "platform/text/strings.h"

namespace OrvelEngine::Effects
{
namespace
{

using ResourceSystem::BuiltinAssets;

constexpr std::string_view Folder = "effect_shaders";
constexpr std::string_view IncludePrefix = "#include ";

std::string LoadText(const std::string& path)
{
    std::optional<std::string> text = BuiltinAssets::LoadText(path);
    if (!text)
    {
        EngineLog.ErrorFormat("Can't load the shader file '{0}'", path);
    }
    return std::move(text).value_or("");
}

// Goes one level deep, as included text isn't searched for further includes. The line `#include
// "noise.inc"` loads "effect_shaders/noise.inc"; an indented directive stays as it is. A file that
// can't be loaded is logged and leaves an empty line.
std::string LoadWithIncludes(const std::string& path)
{
    std::string source;
    for (const std::string& line : Strings::SplitLines(LoadText(path)))
    {
        source += line.starts_with(IncludePrefix)
                      ? LoadText(Format("{0}/{1}", Folder, Strings::Trim(line.substr(IncludePrefix.size()), " \"")))
                      : line;
        source += '\n';
    }
    return source;
}

} // namespace

std::vector<std::shared_ptr<const Shader>> BuiltinShaders::LoadAll()
{
    std::vector<std::shared_ptr<const Shader>> shaders;
    for (const std::string& path : BuiltinAssets::List(Folder))
    {
        if (path.ends_with(".glsl"))
        {
            shaders.push_back(std::make_shared<Shader>(LoadWithIncludes(path)));
        }
    }
    return shaders;
}

std::shared_ptr<const Shader> BuiltinShaders::Find(std::string_view name)
{
    for (const auto& shader : LoadAll())
    {
        if (shader->Name() == name)
        {
            return shader;
        }
    }
    return nullptr;
}

} // namespace OrvelEngine::Effects
