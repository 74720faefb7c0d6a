#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

/// Repeats a tiled sprite as often as it fits into its size in the atlas.
class EffectTile : public ShaderEffectBase<ShaderEffectEmptySettings>
{
public:
    static constexpr ShaderEffect Declaration{"Tile"};

    static void Describe(Type<EffectTile>& type);

    explicit EffectTile(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectTile), setup) {}

    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override { return "EFFECT_TILE"; }
};

} // namespace OrvelEngine::Effects
