/*
 * Redraws a camera's finished picture with full-screen effects and keeps a registry of them for
 * each camera node. CameraEffects enters itself under its node's name, collects the node's
 * supported effects by class name and switches them off; lookups go through those two names. Its
 * update prepares effects once a picture exists and lets compiled shaders go when no camera has
 * used their kind for a while. An effect makes its material on first use, which marks it as
 * holding shaders, and drops it when disabled, which starts the clock for letting go. The blur
 * shares one material among its instances and can also work in steps, through Start and Continue.
 */
#include "engine/media/cameras/camera_effects.h"

#include "engine/media/effects/builtin_shaders.h"
#include "platform/core/console.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/gpu/programs.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/objects/frame.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace OrvelEngine::CameraTools
{
namespace
{

// A shader given in code wins over the name. The result is null when there is neither, or when the
// name is not found.
std::shared_ptr<const Shader> FindShader(const std::shared_ptr<const Shader>& given, const std::string& name)
{
    return given || name.empty() ? given : Effects::BuiltinShaders::Find(name);
}

/// Never 0, so that the renderer may keep the effect's picture while the key stays the same.
std::uint64_t KeyOf(const Shader* shader, std::uint64_t values)
{
    // The address is multiplied so that it spreads over the upper bits too, and equal values under
    // different shaders are unlikely to share a key.
    const auto mixed =
        std::hash<std::uint64_t>{}(values ^ (reinterpret_cast<std::uintptr_t>(shader) * 0x9E3779B97F4A7C15));
    return mixed == 0 ? 1 : mixed;
}

std::uint64_t BitsOf(float value)
{
    // Goes through an unsigned 32-bit value, so that widening leaves the upper half zero and a
    // second value can be put there, even when the sign bit is set.
    return std::bit_cast<std::uint32_t>(value);
}

/// The frames over which the blur's stretch back is spread as it comes on, each filling as many rows.
constexpr int StretchBands = 3;

void ReportMissingShader(bool& reported, const Component& effect)
{
    if (!std::exchange(reported, true))
    {
        Console::Error(Format("{0} on '{1}' has no shader; the picture is shown unchanged",
                              SimpleClassName(typeid(effect)), effect.Name()));
    }
}

} // namespace

void CameraEffectAbstract::Describe(Type<CameraEffectAbstract>& type)
{
    type.Base<Component>()
        .Field("preparesAhead", &CameraEffectAbstract::preparesAhead)
        .Property("IsSupport", &CameraEffectAbstract::IsSupport)
        .Method("Prepare", &CameraEffectAbstract::Prepare);
}

void CameraEffectAbstract::Prepare()
{
    // Of the kind of the picture that the effect redraws, so that what the driver generates for it is what a frame
    // then uses.
    const RenderTarget* picture = Graphics::Picture();
    const int width = StandInSide(picture ? picture->Width() : Screen::Width());
    const int height = StandInSide(picture ? picture->Height() : Screen::Height());
    const RenderTarget source(width, height);
    RenderTarget destination(width, height);
    // Calls the derived effect's Render, which makes the material and marks the effect as held.
    // Both pictures go at the end of this method; the material stays.
    Render(*source.GetTexture(), destination);
}

bool CameraEffectAbstract::InUse(double now) const
{
    // Without offSince, a held effect counts as in use with no time limit. Switched off at second
    // 10, it is in use until just before second 13.
    return Enabled() || (holds && (!offSince || now - *offSince < CameraEffects::LetGoSeconds));
}

void CameraEffectAbstract::LetGo()
{
    if (Enabled())
    {
        return;
    }
    holds = false;
    offSince.reset();
    ReleaseShaders();
}

void CameraEffectAbstract::MarkHeld()
{
    holds = true;
    // The clock starts again only with the next OnDisable.
    offSince.reset();
}

void CameraEffectAbstract::OnDisable()
{
    if (holds)
    {
        // The unscaled clock is also the one that LetGoOfUnshown compares with, so both ends of
        // the wait must come from it.
        offSince = Time::UnscaledNow();
    }
}

void CameraEffects::Describe(Type<CameraEffects>& type)
{
    type.Base<Component>()
        .Property("CameraName", &CameraEffects::CameraName)
        .StaticMethod("GetInstance", &CameraEffects::GetInstance)
        .StaticMethod("GetEffect", &CameraEffects::GetEffectByName);
}

std::map<std::string, Ref<CameraEffects>>& CameraEffects::CamList()
{
    static std::map<std::string, Ref<CameraEffects>> camList;
    return camList;
}

CameraEffects* CameraEffects::GetInstance(const std::string& camName)
{
    const auto found = CamList().find(camName);
    if (found == CamList().end() || !found->second)
    {
        Console::Error(Format("CameraEffects: There is no camera with name '{0}'!", camName));
        return nullptr;
    }
    return found->second.Get();
}

CameraEffectAbstract* CameraEffects::GetEffectByName(const std::string& camName, const std::string& effectName)
{
    CameraEffects* instance = GetInstance(camName);
    return instance ? instance->FindEffect(effectName) : nullptr;
}

// The name must be that of the effect's own class, since Register files it under its dynamic type;
// the name of a base class finds nothing.
CameraEffectAbstract* CameraEffects::FindEffect(const std::string& typeName) const
{
    const auto found = effects.find(typeName);
    if (found == effects.end() || !found->second)
    {
        Console::Error(Format("There is no such effect: '{0}' on camera '{1}'", typeName, name));
        return nullptr;
    }
    return found->second.Get();
}

void CameraEffects::OnCreate()
{
    name = GetNode().Name();
    // The first registry keeps the name. A later one of the same name stays out of the list and
    // collects no effects.
    if (const auto taken = CamList().find(name); taken != CamList().end() && taken->second)
    {
        Console::Error(Format("CameraEffects: '{0}' already registered!", name));
        return;
    }
    Register();
}

void CameraEffects::Register()
{
    CamList()[name] = this;
    for (CameraEffectAbstract* effect : GetNode().GetComponents<CameraEffectAbstract>())
    {
        if (!effect->IsSupport())
        {
            continue;
        }
        const std::string typeName = SimpleClassName(typeid(*effect));
        // The class name is the only key, so a second effect of the same class on one node could
        // not be told apart and is refused.
        if (!effects.emplace(typeName, effect).second)
        {
            throw std::logic_error(Format("Camera '{0}' has two effects of type {1}", name, typeName));
        }
        effect->SetEnabled(false);
    }
}

void CameraEffects::OnUpdate()
{
    LetGoOfUnshown();
    // Before the first picture there is no GPU to prepare on.
    if (prepared || !Graphics::Picture())
    {
        return;
    }
    // Set before the loop, so that an exception from one effect does not start the round again in
    // the next frame.
    prepared = true;
    for (const auto& [_, effect] : effects)
    {
        if (effect && effect->PreparesAhead())
        {
            effect->Prepare();
        }
    }
}

void CameraEffects::LetGoOfUnshown()
{
    // An effect's own three seconds are checked by InUseAnywhere as well, since that search
    // includes this registry. It comes last in the condition because it goes through all cameras.
    const double now = Time::UnscaledNow();
    for (const auto& [typeName, effect] : effects)
    {
        // The cameras' effects of a type share their shaders.
        if (effect && effect->Holds() && !effect->PreparesAhead() && !effect->Enabled() &&
            !InUseAnywhere(typeName, now))
        {
            effect->LetGo();
        }
    }
}

bool CameraEffects::InUseAnywhere(const std::string& typeName, double now)
{
    for (const auto& [_, registry] : CamList())
    {
        if (!registry)
        {
            continue;
        }
        const auto found = registry->effects.find(typeName);
        if (found != registry->effects.end() && found->second && found->second->InUse(now))
        {
            return true;
        }
    }
    return false;
}

void CameraEffects::OnDestroy()
{
    // A registry that was refused its name must not remove the entry of the one that holds it.
    if (const auto own = CamList().find(name); own != CamList().end() && own->second.Get() == this)
    {
        CamList().erase(own);
    }
}

Camera* ShaderCameraEffect::GetCamera()
{
    if (!camera)
    {
        camera = GetComponent<Camera>();
    }
    return camera.Get();
}

void ShaderCameraEffect::SetShader(std::shared_ptr<const Shader> value)
{
    shader = std::move(value);
    // The next GetMaterial builds a material from the new shader. After a null value it looks the
    // shader up by ShaderName again.
    material.reset();
}

Material* ShaderCameraEffect::GetMaterial()
{
    if (!material)
    {
        shader = FindShader(shader, ShaderName());
        if (!shader)
        {
            return nullptr;
        }
        material = std::make_shared<Material>(shader);
        material->SetName(SimpleClassName(typeid(*this)));
        // A new material starts with the effect's current values, so values set while there was
        // none are not lost.
        Configure(*material);
        MarkHeld();
    }
    return material.get();
}

void ShaderCameraEffect::Render(const Texture& source, RenderTarget& destination)
{
    Material* copy = GetMaterial();
    if (!copy)
    {
        ReportMissingShader(reportedMissingShader, *this);
    }
    destination.Blit(source, copy);
}

std::uint64_t ShaderCameraEffect::SteadyKey() const
{
    return KeyOf(shader.get(), ValuesKey());
}

void ShaderCameraEffect::OnDisable()
{
    CameraEffectAbstract::OnDisable();
    // Only the material goes. The shader stays, because ReleaseShaders needs it later and the next
    // GetMaterial builds from it.
    material.reset();
}

void ShaderCameraEffect::ReleaseShaders()
{
    if (shader)
    {
        ReleasePrograms(*shader);
    }
}

// The field entries reach the members directly; the properties go through the setters, which also
// update the material.
void FlashlightEffect::Describe(Type<FlashlightEffect>& type)
{
    type.Base<CameraEffectAbstract>()
        .Field("flashlightShader", &FlashlightEffect::flashlightShader)
        .Field("radius", &FlashlightEffect::radius)
        .Field("position", &FlashlightEffect::position)
        .Property("Radius", &FlashlightEffect::Radius, &FlashlightEffect::SetRadius)
        .Property("Position", &FlashlightEffect::Position, &FlashlightEffect::SetPosition)
        .Property("Camera", &FlashlightEffect::GetCamera);
}

void FlashlightEffect::SetRadius(float value)
{
    // Stored before the material is asked for, so that the value is kept without a shader and used
    // as soon as there is one.
    radius = value;
    if (Material* target = GetMaterial())
    {
        Configure(*target);
    }
}

void FlashlightEffect::SetPosition(Vector2 value)
{
    position = value;
    if (Material* target = GetMaterial())
    {
        Configure(*target);
    }
}

void FlashlightEffect::Configure(Material& target)
{
    static const ShaderProperty centerId = "_Center";
    static const ShaderProperty radiusId = "_Radius";
    target.SetVector(centerId, {position.x, position.y, 0, 0});
    target.SetFloat(radiusId, radius);
}

std::uint64_t FlashlightEffect::ValuesKey() const
{
    // The radius and x fill the 64 bits between them; scrambled, they are one to one with the result, and y goes in
    // whole beside them, so that a change of any one of the three changes the key.
    std::uint64_t key = BitsOf(radius) | BitsOf(position.x) << 32;
    // A shift-and-xor of this kind and a multiplication by an odd constant can both be undone in
    // 64 bits, so different pairs of radius and x stay different.
    key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9;
    key = (key ^ (key >> 27)) * 0x94d049bb133111eb;
    return (key ^ (key >> 31)) ^ BitsOf(position.y);
}

void GrayscaleEffect::Describe(Type<GrayscaleEffect>& type)
{
    type.Base<CameraEffectAbstract>()
        .Field("grayscaleShader", &GrayscaleEffect::grayscaleShader)
        .Property("Camera", &GrayscaleEffect::GetCamera);
}

void BlurEffect::Describe(Type<BlurEffect>& type)
{
    type.Base<CameraEffectAbstract>()
        .Field("iterations", &BlurEffect::iterations)
        .Field("blurSpread", &BlurEffect::blurSpread)
        .Field("blurShader", &BlurEffect::blurShader)
        .Property("Iterations", &BlurEffect::Iterations, &BlurEffect::SetIterations)
        .Property("BlurSpread", &BlurEffect::BlurSpread, &BlurEffect::SetBlurSpread);
}

// Defined here, where RenderTarget is a complete type, as the std::unique_ptr member needs in
// order to delete it.
BlurEffect::BlurEffect() = default;

BlurEffect::~BlurEffect() = default;

std::shared_ptr<Material>& BlurEffect::SharedMaterial()
{
    static std::shared_ptr<Material> shared;
    return shared;
}

void BlurEffect::SetShader(std::shared_ptr<const Shader> value)
{
    shader = std::move(value);
    // Drops the material for all blur effects, not just this one.
    SharedMaterial().reset();
}

Material* BlurEffect::GetMaterial()
{
    std::shared_ptr<Material>& shared = SharedMaterial();
    if (!shared)
    {
        shader = FindShader(shader, blurShader);
        if (shader)
        {
            shared = std::make_shared<Material>(shader);
            shared->SetName("BlurEffect");
            // Only the blur that makes the shared material is marked; one that finds it ready
            // holds nothing itself.
            MarkHeld();
        }
    }
    return shared.get();
}

std::unique_ptr<RenderTarget> BlurEffect::DownSampled(const Texture& source)
{
    Material* blur = GetMaterial();
    if (!blur)
    {
        ReportMissingShader(reportedMissingShader, *this);
        return nullptr;
    }
    // A picture of 1920 by 1080 gives a target of 480 by 270. The caller owns it and must give it
    // back through ReleaseTemporary.
    std::unique_ptr<RenderTarget> target = RenderTarget::GetTemporary(source.Width() / 4, source.Height() / 4);
    target->BlitMultiTap(source, *blur, {{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}});
    return target;
}

void BlurEffect::Widen(std::unique_ptr<RenderTarget>& current, int first, int count)
{
    Material* blur = GetMaterial();
    for (int i = first; blur && i < first + count; ++i)
    {
        // With a spread of 0.6, the copies 0, 1 and 2 reach 0.5, 1.1 and 1.7 texels. The offset
        // depends only on the index, so single steps from Continue give the same blur as one call
        // from Render.
        const float o = TapOffset(i, blurSpread);
        std::unique_ptr<RenderTarget> next = RenderTarget::GetTemporary(current->Width(), current->Height());
        next->BlitMultiTap(*current->GetTexture(), *blur, {{{-o, -o}, {-o, o}, {o, o}, {o, -o}}});
        // A copy cannot read the target it draws to, so the two change places and the old one
        // returns to the pool.
        RenderTarget::ReleaseTemporary(std::exchange(current, std::move(next)));
    }
}

void BlurEffect::Render(const Texture& source, RenderTarget& destination)
{
    // A blur begun by Start is given up, since this call does the whole work at once.
    RenderTarget::ReleaseTemporary(std::move(started));
    std::unique_ptr<RenderTarget> blurred = DownSampled(source);
    if (!blurred)
    {
        destination.Blit(source);
        return;
    }
    Widen(blurred, 0, iterations);
    // The picture below is opaque, and so is its blur.
    destination.StretchFrom(*blurred);
    RenderTarget::ReleaseTemporary(std::move(blurred));
}

bool BlurEffect::Start(const Texture& source)
{
    RenderTarget::ReleaseTemporary(std::move(started));
    started = DownSampled(source);
    steps = 0;
    return started != nullptr;
}

// With 3 iterations, calls 1 to 3 widen the blur and calls 4 to 6 fill the bands, so the sixth
// returns Done. Lost means that there is no down-sampled picture to go on with, for example after
// OnDisable gave it back.
PostPass::Progress BlurEffect::Continue(RenderTarget& destination)
{
    if (!started)
    {
        return Progress::Lost;
    }
    const int step = steps++;
    if (step < iterations)
    {
        Widen(started, step, 1);
        return Progress::Going;
    }
    // The stretch back, a band of rows a frame from the bottom up.
    const int band = step - std::max(iterations, 0);
    PixelBox rows = destination.Area();
    // The top is computed first because it needs the unchanged bottom. Multiplying before dividing
    // leaves no gaps: a height of 1000 gives rows 0 to 333, 333 to 666 and 666 to 1000.
    rows.top = rows.bottom + destination.Height() * (band + 1) / StretchBands;
    rows.bottom += destination.Height() * band / StretchBands;
    destination.StretchFrom(*started, rows);
    if (band + 1 < StretchBands)
    {
        return Progress::Going;
    }
    RenderTarget::ReleaseTemporary(std::move(started));
    return Progress::Done;
}

std::uint64_t BlurEffect::SteadyKey() const
{
    // The cast to unsigned keeps a negative count from spilling into the upper half, which belongs
    // to the spread.
    return KeyOf(shader.get(), static_cast<std::uint32_t>(iterations) | BitsOf(blurSpread) << 32);
}

void BlurEffect::OnDisable()
{
    CameraEffectAbstract::OnDisable();
    // Another blur that is still on makes the shared material again at its next drawing.
    SharedMaterial().reset();
    RenderTarget::ReleaseTemporary(std::move(started));
}

void BlurEffect::ReleaseShaders()
{
    // Null in a blur that never made the material itself and was given no shader.
    if (shader)
    {
        ReleasePrograms(*shader);
    }
}

} // namespace OrvelEngine::CameraTools
