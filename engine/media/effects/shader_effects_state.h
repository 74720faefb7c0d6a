#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>
#include <vector>

namespace OrvelEngine::Effects
{

/// One effect of an object, as templates author it and snapshots keep it.
struct ShaderEffectEntry
{
    static void Describe(Type<ShaderEffectEntry>& type);

    bool enabled = true;
    std::string name;
    std::string jsonSettings; ///< Empty for the kind's defaults.
};

/// A snapshot of an effects component.
class IShaderEffectsState : public virtual Object
{
public:
    /// Whether the component was enabled.
    virtual bool Enabled() const = 0;
    virtual const std::vector<ShaderEffectEntry>& EffectsInOrder() const = 0;
};

class ShaderEffectsState final : public IShaderEffectsState
{
public:
    explicit ShaderEffectsState(bool enabled, std::vector<ShaderEffectEntry> effects = {})
        : enabled(enabled), effectsInOrder(std::move(effects))
    {
    }

    bool Enabled() const override { return enabled; }
    const std::vector<ShaderEffectEntry>& EffectsInOrder() const override { return effectsInOrder; }

private:
    bool enabled;
    std::vector<ShaderEffectEntry> effectsInOrder;
};

} // namespace OrvelEngine::Effects
