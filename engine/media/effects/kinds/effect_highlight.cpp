/*
 * Feeds one number, the highlight amount, to the material's _Highlight. SetLevel stores it, and
 * ApplyAllSettings writes to the material if BeginChange returns one.
 */
#include "engine/media/effects/kinds/effect_highlight.h"

#include "platform/graphics/material.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void EffectHighlightSettings::InitDefaultValues()
{
    amount = 1;
}

Hash128 EffectHighlightSettings::GetHash() const
{
    // The amount goes into the material, so settings with different amounts need different keys in
    // the material cache.
    return Hash128().Append(amount);
}

void EffectHighlightSettings::MapJson(JsonMapper& json)
{
    json.Member("amount", amount);
}

void EffectHighlight::Describe(Type<EffectHighlight>& type)
{
    type.Base<IShaderEffectBase>().Property("Level", &EffectHighlight::Level, &EffectHighlight::SetLevel);
}

void EffectHighlight::SetLevel(float level)
{
    settings.amount = level;
    ApplyAllSettings();
}

void EffectHighlight::ApplyAllSettings()
{
    static const ShaderProperty highlightId = "_Highlight";

    if (Material* material = BeginChange())
    {
        material->SetFloat(highlightId, Enabled() ? settings.amount : 1);
    }
}

} // namespace OrvelEngine::Effects
