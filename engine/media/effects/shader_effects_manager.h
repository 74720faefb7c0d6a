#pragma once

#include "engine/media/effects/shader_effect.h"
#include "platform/text/maps.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace Platform
{
class Shader;
}

namespace OrvelEngine::Effects
{

/// A class of effects and how to make one.
struct EffectKind
{
    std::type_index type;
    std::string className;
    std::optional<ShaderEffect> declaration;
    std::shared_ptr<IShaderEffectInternal> (*create)(const EffectSetup&);

    template <class T>
    static EffectKind Of()
    {
        EffectKind kind{typeid(T), SimpleClassName(typeid(T)), std::nullopt,
                        [](const EffectSetup& setup) -> std::shared_ptr<IShaderEffectInternal> {
                            return std::make_shared<T>(setup);
                        }};
        if constexpr (requires { T::Declaration; })
        {
            kind.declaration = T::Declaration;
        }
        return kind;
    }
};

/// Knows the effect kinds by name, and finds the shader that can draw a set of them.
class ShaderEffectsManager
{
public:
    /// The material of one effect shader, named after its "SupportedEffects" tag. Only copies of it are drawn with.
    struct EffectMaterial
    {
        IgnoreCaseSet supportedEffects;
        std::shared_ptr<const Material> material;
    };

    using Names = std::span<const std::string>;

    /// Starts anew with the built-in folder "effect_shaders" and the engine's kinds.
    static void Initialize();
    /// With no shaders, no kind is registered either.
    static void Initialize(std::span<const std::shared_ptr<const Shader>> shaders, std::span<const EffectKind> kinds);

    static std::vector<EffectKind> EngineKinds();

    static std::shared_ptr<IShaderEffectInternal> CreateEffect(const EffectKind* kind, const EffectSetup& setup);
    static std::shared_ptr<IShaderEffectInternal> CreateEffect(const std::string& name, const EffectSetup& setup);

    /// Case matters. The first and the last log an error when they find nothing.
    static const EffectKind* GetTypeByEffectName(const std::string& name);
    static const EffectKind* TryGetTypeByEffectName(const std::string& name);
    static std::optional<std::string> GetNameByEffectType(const std::type_info& type);

    /// The game's shaders win over the base ones. Null for no names, and after an error when no shader has them all.
    static std::shared_ptr<const Material> GetSpriteMaterial(Names names);
    static std::shared_ptr<const Material> GetUIBaseMaterial(Names names);
    static std::shared_ptr<const Material> GetVideoMaterial(Names names);

    static std::shared_ptr<const Material> GetMaterialFromList(std::span<const EffectMaterial> list, Names names);
};

} // namespace OrvelEngine::Effects
