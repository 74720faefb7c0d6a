#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/shader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace OrvelEngine::Effects
{

/// The ".glsl" files of the built-in folder "effect_shaders", which is made from content/shaders. A line
/// `#include "file"` in one is replaced by that file of the same folder.
class BuiltinShaders
{
public:
    /// In the order of their file names.
    static std::vector<std::shared_ptr<const Shader>> LoadAll();

    /// The shader that gives itself this name, or null.
    static std::shared_ptr<const Shader> Find(std::string_view name);
};

} // namespace OrvelEngine::Effects
