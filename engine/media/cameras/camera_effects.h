#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/post_pass.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace Platform
{
class Camera;
class Material;
class Shader;
} // namespace Platform

namespace OrvelEngine::CameraTools
{

/// The base of the full-screen effects of a camera. While enabled, an effect redraws the camera's finished picture;
/// its users switch it through the component's enabled flag.
class CameraEffectAbstract : public PostPass
{
public:
    static void Describe(Type<CameraEffectAbstract>& type);

    /// Whether the effect can run on this device.
    virtual bool IsSupport() const { return true; }

    /// Runs the effect once over a small picture out of sight, so that its shaders are compiled and the first frame
    /// that turns it on pays only for drawing. Needs the GPU.
    void Prepare();

    /// Whether the registry prepares it as the game starts and keeps it ready. One that the player sees only now and
    /// then is prepared by its screen as it is about to be shown instead, and the registry lets its compiled shaders go
    /// a while after it was last shown: they take memory.
    bool PreparesAhead() const { return preparesAhead; }
    void SetPreparesAhead(bool value) { preparesAhead = value; }

    /// Whether it is on, or holds compiled shaders that it may soon draw with: since it made its material, until a
    /// while after it was last switched off, or until it lets them go.
    bool InUse(double now) const;
    /// Whether it may hold compiled shaders, which LetGo lets go of.
    bool Holds() const { return holds; }

    /// Lets go of the shaders that the driver compiled for the effect; it is prepared again, or compiled as it is next
    /// shown. Only while it is switched off.
    void LetGo();

protected:
    void OnDisable() override;
    /// As it makes a material, which compiles its shaders at its first drawing.
    void MarkHeld();
    /// The shaders that the effect draws with, whose compiled programs LetGo deletes.
    virtual void ReleaseShaders() {}

private:
    bool preparesAhead = true;
    bool holds = false;
    /// On the frame clock, since it holds shaders and is switched off.
    std::optional<double> offSince;
};

/// The registry of the effects on a camera's node, reachable by the node's name. It switches every effect off as it
/// starts, so that scene logic turns on only what it needs.
class CameraEffects : public Component
{
public:
    static void Describe(Type<CameraEffects>& type);

    /// Null, after an error, for a name that no registry has taken.
    static CameraEffects* GetInstance(const std::string& camName);

    /// Null, after an error, when this camera has no effect of that type.
    template <class T>
    T* GetEffect() const
    {
        return dynamic_cast<T*>(FindEffect(SimpleClassName(typeid(T))));
    }

    template <class T>
    static T* GetEffect(const std::string& camName)
    {
        CameraEffects* instance = GetInstance(camName);
        return instance ? instance->GetEffect<T>() : nullptr;
    }

    /// For scripts, by the class name of the effect, such as "BlurEffect".
    static CameraEffectAbstract* GetEffectByName(const std::string& camName, const std::string& effectName);

    const std::string& CameraName() const { return name; }

    /// How long an effect not prepared ahead keeps its compiled shaders once switched off: long enough that one soon
    /// switched on again, as the blur behind one window and then the next, compiles nothing.
    static constexpr double LetGoSeconds = 3;

protected:
    void OnCreate() override;
    /// Prepares the effects once the first picture is drawn, as the game starts, and lets go of those not prepared
    /// ahead once no camera has shown their kind for LetGoSeconds.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    CameraEffectAbstract* FindEffect(const std::string& typeName) const;
    void Register();
    void LetGoOfUnshown();
    /// Whether an effect of the type on any camera is in use.
    static bool InUseAnywhere(const std::string& typeName, double now);

    static std::map<std::string, Ref<CameraEffects>>& CamList();

    std::map<std::string, Ref<CameraEffectAbstract>> effects; ///< By class name.
    std::string name;
    bool prepared = false;
};

/// An effect that copies the picture through one material made from a shader that the content names. Without the
/// shader, the picture is copied unchanged and that is logged once.
class ShaderCameraEffect : public CameraEffectAbstract
{
public:
    /// The camera on the same node.
    Camera* GetCamera();

    /// For code that has the shader at hand; the content gives its name instead.
    void SetShader(std::shared_ptr<const Shader> value);

    void Render(const Texture& source, RenderTarget& destination) override;
    /// Of the shader and the values that the effect passes on.
    std::uint64_t SteadyKey() const override;

protected:
    virtual const std::string& ShaderName() const = 0;
    /// The values that the effect passes on, for SteadyKey.
    virtual std::uint64_t ValuesKey() const { return 0; }
    /// Writes the effect's values into a new material.
    virtual void Configure(Material&) {}

    /// Made from the shader on first use; null without a shader.
    Material* GetMaterial();
    /// The material when there is one, without making it.
    Material* CurrentMaterial() const { return material.get(); }

    void OnDisable() override;
    void ReleaseShaders() override;

private:
    std::shared_ptr<const Shader> shader;
    std::shared_ptr<Material> material;
    Ref<Camera> camera;
    bool reportedMissingShader = false;
};

/// Darkens the picture outside a circle: the iris of a transition. "_Center" and "_Radius" go to the shader as they
/// are; the content's shader reads them in picture space, the radius in picture heights.
class FlashlightEffect : public ShaderCameraEffect
{
public:
    static void Describe(Type<FlashlightEffect>& type);

    float Radius() const { return radius; }
    void SetRadius(float value);
    Vector2 Position() const { return position; }
    void SetPosition(Vector2 value);

protected:
    const std::string& ShaderName() const override { return flashlightShader; }
    void Configure(Material& target) override;
    std::uint64_t ValuesKey() const override;

private:
    std::string flashlightShader;
    float radius = 0;
    Vector2 position;
};

/// Shows the picture in shades of grey.
class GrayscaleEffect : public ShaderCameraEffect
{
public:
    static void Describe(Type<GrayscaleEffect>& type);

protected:
    const std::string& ShaderName() const override { return grayscaleShader; }

private:
    std::string grayscaleShader;
};

/// Blurs the picture at a quarter of its width and height: a four-tap down-sample, then `iterations` four-tap copies
/// that reach `blurSpread` texels further each, stretched back linearly. All blur effects share one material. As it
/// comes on, it spreads that work over frames, a step each: the down-sample, each copy and each band of the stretch.
class BlurEffect : public CameraEffectAbstract
{
public:
    static void Describe(Type<BlurEffect>& type);

    BlurEffect();
    ~BlurEffect() override;

    /// The offset of each copy after the down-sample.
    static float TapOffset(int iteration, float spread) { return 0.5f + static_cast<float>(iteration) * spread; }

    int Iterations() const { return iterations; }
    void SetIterations(int value) { iterations = value; }
    float BlurSpread() const { return blurSpread; }
    void SetBlurSpread(float value) { blurSpread = value; }
    void SetShader(std::shared_ptr<const Shader> value);

    void Render(const Texture& source, RenderTarget& destination) override;
    std::uint64_t SteadyKey() const override;
    bool Start(const Texture& source) override;
    Progress Continue(RenderTarget& destination) override;

protected:
    void OnDisable() override;
    void ReleaseShaders() override;

private:
    Material* GetMaterial();
    /// The picture at a quarter of the size, in a pooled target; null without a shader.
    std::unique_ptr<RenderTarget> DownSampled(const Texture& source);
    /// Runs `count` of the copies that widen the blur, from the one of index `first`.
    void Widen(std::unique_ptr<RenderTarget>& current, int first, int count);

    static std::shared_ptr<Material>& SharedMaterial();

    std::int32_t iterations = 3;
    float blurSpread = 0.6f;
    std::string blurShader;
    std::shared_ptr<const Shader> shader;
    /// What Start down-sampled, until Continue has widened it and stretched it back.
    std::unique_ptr<RenderTarget> started;
    /// The steps that Continue took: first the widening copies, then the bands of the stretch.
    int steps = 0;
    bool reportedMissingShader = false;
};

} // namespace OrvelEngine::CameraTools
