/*
 * Keeps one counted material for each pair of effects hash and settings hash, in a map that all
 * callers share. Register adds a user, Unregister takes one away and drops the entry with the
 * last, and Modify moves one user to another pair by way of both.
 */
#include "engine/media/effects/material_cache.h"

#include "platform/core/console.h"
#include "platform/graphics/material.h"
#include "platform/text/format.h"

#include <map>

namespace OrvelEngine::Effects
{
namespace
{

struct MaterialEntry
{
    std::shared_ptr<Material> material;
    int referenceCount = 1;
};

/// By effects hash and settings hash.
std::map<std::pair<Hash128, Hash128>, MaterialEntry> materialMap;

} // namespace

std::shared_ptr<Material> MaterialCache::Register(Hash128 effectsHash, Hash128 settingsHash,
                                                  const std::function<std::shared_ptr<Material>()>& create)
{
    if (!effectsHash.IsValid() || !settingsHash.IsValid())
    {
        return nullptr;
    }
    if (const auto known = materialMap.find({effectsHash, settingsHash}); known != materialMap.end())
    {
        ++known->second.referenceCount;
        return known->second.material;
    }
    // A null result is not stored, so the next Register of the pair calls create again.
    std::shared_ptr<Material> material = create();
    if (material)
    {
        materialMap[{effectsHash, settingsHash}] = {material};
    }
    return material;
}

MaterialCache::Modification MaterialCache::Modify(Hash128 effectsHash, Hash128 previousSettingsHash,
                                                  Hash128 newSettingsHash)
{
    if (!effectsHash.IsValid() || !previousSettingsHash.IsValid() || !newSettingsHash.IsValid())
    {
        return {};
    }
    const auto previous = materialMap.find({effectsHash, previousSettingsHash});
    if (previous != materialMap.end() && previousSettingsHash != newSettingsHash)
    {
        // A copy, because Unregister below may erase the entry while old.material is still needed
        // for the comparison.
        const MaterialEntry old = previous->second;
        const auto material = Register(effectsHash, newSettingsHash, [&old] {
            // With one user the same material moves to the new pair; with three, the mover gets a
            // copy and two stay. Neither happens when the new pair is known already: its material
            // is shared and counts as a new instance.
            return old.referenceCount == 1 ? old.material : old.material->Copy();
        });
        Unregister(effectsHash, previousSettingsHash);
        return {material, material != old.material};
    }
    // Equal hashes end up here, and the count stays as it is because the caller's registration
    // already covers the pair.
    if (const auto current = materialMap.find({effectsHash, newSettingsHash}); current != materialMap.end())
    {
        return {current->second.material, false};
    }
    Console::Error(
        Format("Can't modify nonexistent material {0} / {1}", effectsHash.ToString(), previousSettingsHash.ToString()));
    return {};
}

void MaterialCache::Unregister(Hash128 effectsHash, Hash128 settingsHash)
{
    const auto entry = materialMap.find({effectsHash, settingsHash});
    if (entry != materialMap.end() && --entry->second.referenceCount < 1)
    {
        materialMap.erase(entry);
    }
}

std::size_t MaterialCache::MaterialCount()
{
    return materialMap.size();
}

void MaterialCache::Log(std::string_view text)
{
    Console::Log(text);
}

} // namespace OrvelEngine::Effects
