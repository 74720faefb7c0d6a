#pragma once

#include "engine/media/effects/hash128.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Platform
{
class Material;
}

namespace OrvelEngine::Effects
{

/// Lets graphics with equal base material, effects and settings share one material. Registrations are counted: whoever
/// gets a material gives it back with one Unregister of the pair it then holds.
class MaterialCache
{
public:
    struct Modification
    {
        std::shared_ptr<Material> material;
        bool isNewInstance = true; ///< False when the material that the caller had stays its own.
    };

    /// `create` runs only for a pair that the cache doesn't hold. Null for an invalid hash or when it makes nothing.
    static std::shared_ptr<Material> Register(Hash128 effectsHash, Hash128 settingsHash,
                                              const std::function<std::shared_ptr<Material>()>& create);

    /// Moves one registration to new settings. A material with one user is kept, a shared one is copied.
    static Modification Modify(Hash128 effectsHash, Hash128 previousSettingsHash, Hash128 newSettingsHash);

    static void Unregister(Hash128 effectsHash, Hash128 settingsHash);

    static std::size_t MaterialCount();
    static void Log(std::string_view text);
};

} // namespace OrvelEngine::Effects
