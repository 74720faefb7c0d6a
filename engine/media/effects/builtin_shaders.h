#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/shader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace OrvelEngine::Effects
{

/// The shaders among the built-in assets, which come from content/shaders. A line `#include "file"` in one is replaced
/// by that file of the shaders' folder.
class BuiltinShaders
{
public:
    /// The shader that gives itself this name; null, after an error line, when there is none.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    /// All in a subfolder, in the order of their file names.
    static std::vector<std::shared_ptr<const Shader>> LoadAll(std::string_view folder);
};

} // namespace OrvelEngine::Effects
