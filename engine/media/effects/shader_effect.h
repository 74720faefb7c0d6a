#pragma once

#include "engine/media/effects/effects_helper.h"
#include "engine/media/effects/hash128.h"
#include "platform/core/callback.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform
{
class JsonMapper;
}

namespace OrvelEngine::Effects
{

/// What every effect kind declares as its static member `Declaration`. Of kinds with one name, the one with the
/// highest priority is used.
struct ShaderEffect
{
    std::string_view name;
    int priority = 0;
};

/// The values of one effect. A new record is all zero.
class IShaderEffectSettings
{
public:
    virtual ~IShaderEffectSettings() = default;

    virtual void InitDefaultValues() = 0;
    /// Of the values that change the look.
    virtual Hash128 GetHash() const = 0;
    virtual void MapJson(JsonMapper& json) = 0;
};

/// The record of kinds that have no settings.
struct ShaderEffectEmptySettings final : IShaderEffectSettings
{
    static constexpr Hash128 Hash{1, 2};

    void InitDefaultValues() override {}
    Hash128 GetHash() const override { return Hash; }
    void MapJson(JsonMapper&) override {}
};

/// One effect on one object, as its users see it.
class IShaderEffectBase : public virtual Object
{
public:
    static void Describe(Type<IShaderEffectBase>& type);

    virtual const std::string& Name() const = 0;
    virtual void SetActive(bool enable) = 0;
    virtual bool Enabled() const = 0;
    virtual void ApplyAllSettings() = 0;
    /// Writes the keyword and the settings into a material, and from then on every change.
    virtual void ApplyMaterial(std::shared_ptr<Material> material) = 0;
    virtual std::string GetSerializedSettings() const = 0;
};

/// An effect as the component that owns it sees it.
class IShaderEffectInternal : public IShaderEffectBase
{
public:
    virtual const IShaderEffectSettings& Settings() const = 0;
    /// Throws for the record of another kind.
    virtual void SetSettings(const IShaderEffectSettings& settings) = 0;
    /// Like ApplyMaterial, for a material that holds the effect's values already: nothing is written now.
    virtual void AdoptMaterial(std::shared_ptr<Material> material) = 0;
    /// The effect is being removed.
    virtual void Destroy() = 0;
};

using EffectCallback = Callback<void(IShaderEffectInternal&)>;

/// What every kind is constructed from.
struct EffectSetup
{
    std::string jsonSettings; ///< Empty for the kind's defaults.
    Ref<IEffectsHelper> effectsHelper;
    EffectCallback onActiveStateChange;
    EffectCallback onSettingsChange;
};

/// The part of ShaderEffectBase that doesn't depend on the settings record: activity, material and keyword.
class ShaderEffectCore : public IShaderEffectInternal
{
public:
    const std::string& Name() const override { return name; }
    void SetActive(bool enable) override;
    bool Enabled() const override { return enabled; }
    void ApplyMaterial(std::shared_ptr<Material> value) override;
    void AdoptMaterial(std::shared_ptr<Material> value) override { material = std::move(value); }
    std::string GetSerializedSettings() const override;
    void Destroy() override {}

protected:
    ShaderEffectCore(const std::type_info& kind, const EffectSetup& setup);

    /// Switches the effect's part of the shader on; empty when it has none.
    virtual std::string_view Keyword() const = 0;
    virtual void ApplyKeyword();

    /// Tells the owner that the settings have changed, so that it can split a shared material, and gives the
    /// material to write them into, if there is one.
    Material* BeginChange();
    Material* CurrentMaterial() const { return material.get(); }
    IEffectsHelper* EffectsHelper() const { return effectsHelper; }

    void ReadSettings(const std::string& json, IShaderEffectSettings& settings) const;

private:
    std::string name;
    Ref<IEffectsHelper> effectsHelper;
    EffectCallback onActiveStateChange;
    EffectCallback onSettingsChange;
    std::shared_ptr<Material> material;
    bool enabled = false;
};

/// The base of every effect kind: it turns a settings record into a keyword and shader properties.
template <class T>
class ShaderEffectBase : public ShaderEffectCore
{
public:
    const T& Settings() const override { return settings; }
    void SetSettings(const IShaderEffectSettings& value) override { settings = dynamic_cast<const T&>(value); }

protected:
    ShaderEffectBase(const std::type_info& kind, const EffectSetup& setup) : ShaderEffectCore(kind, setup)
    {
        ReadSettings(setup.jsonSettings, settings);
    }

    T settings;
};

} // namespace OrvelEngine::Effects
