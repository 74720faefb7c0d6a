/*
 * Simulates particles and gathers them into a single mesh for drawing. An update ages and moves
 * the existing particles before it emits, so new ones first appear where they were born, at age 0.
 * Emission runs on a clock that starts below zero by the start delay, with a flag for the burst
 * that is due and a fraction of a particle carried between frames. The renderer reads the system
 * on its own node, adds a posed and tinted copy of the source mesh for each particle and submits
 * them as one drawing.
 */
#include "platform/graphics/particle_system.h"

#include "platform/routines/frame_rest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen_changes.h"
#include "platform/graphics/draw_list.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

namespace Platform
{
namespace
{

/// The value at `progress` of a curve given by even steps; 1 for no curve.
float Sample(const std::vector<float>& curve, float progress)
{
    if (curve.empty())
    {
        return 1;
    }
    // With the curve {0, 1, 0} and progress 0.75, place is 1.5, so the result lies halfway between
    // the second and third values, 0.5. At progress 1 the step is the last index, and the min
    // keeps its neighbour inside the curve.
    const float place = Clamp01(progress) * static_cast<float>(curve.size() - 1);
    const auto step = static_cast<std::size_t>(place);
    return Lerp(curve[step], curve[std::min(step + 1, curve.size() - 1)], place - static_cast<float>(step));
}

const Mesh& CentredSquare()
{
    // Built at the first call and shared by all renderers. It is centred on the origin so that a
    // particle turns and grows about its own position.
    static const Mesh square = [] {
        Mesh mesh;
        mesh.AddQuad({-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1});
        return mesh;
    }();
    return square;
}

} // namespace

void ParticleSystem::Describe(Type<ParticleSystem>& type)
{
    type.Base<Component>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("burst", &ParticleSystem::burst)
        .Field("rate", &ParticleSystem::rate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("radius", &ParticleSystem::radius)
        .Field("box", &ParticleSystem::box)
        .Field("angle", &ParticleSystem::angle)
        .Field("speed", &ParticleSystem::speed)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("size", &ParticleSystem::size)
        .Field("rotation", &ParticleSystem::rotation)
        .Field("spin", &ParticleSystem::spin)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("colors", &ParticleSystem::colors)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("alphaOverLife", &ParticleSystem::alphaOverLife)
        .Property("IsPlaying", &ParticleSystem::IsPlaying)
        .Property("IsPaused", &ParticleSystem::IsPaused)
        .Property("ParticleCount", &ParticleSystem::ParticleCount)
        .Method("Play", &ParticleSystem::Play, {true})
        .Method("Pause", &ParticleSystem::Pause, {true})
        .Method("Stop", &ParticleSystem::Stop, {true})
        .Method("Clear", &ParticleSystem::Clear, {true})
        .Method("IsAlive", &ParticleSystem::IsAlive, {true})
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        // The exchange comes first so that the pause ends even when nothing is alive. A paused
        // system with emission or particles left just goes on, its clock untouched; a system that
        // is already emitting isn't restarted.
        const bool resumes = std::exchange(system->paused, false) && system->IsAlive(false);
        if (!resumes && !system->emitting && system->GetNode().ActiveInHierarchy())
        {
            system->emitting = true;
            system->burstIsDue = true;
            // A delay of 0.5 starts the clock at -0.5, and RunEmission emits nothing until it
            // reaches zero.
            system->time = -system->startDelay;
            system->particlesOwed = 0;
        }
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        system->paused = true;
    }
}

void ParticleSystem::Stop(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        system->emitting = false;
        // Updates are skipped during a pause, so the remaining particles could not age and die if
        // it stayed.
        system->paused = false;
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        if (!system->particles.empty())
        {
            system->particles.clear();
            ScreenChanges::Mark();
        }
        // A pause is left in place, but with nothing alive the next Play still starts afresh.
        system->emitting = false;
    }
}

void ParticleSystem::Emit(int count)
{
    // World-space particles are stored in world coordinates from birth; the others stay in the
    // node's space, and the renderer applies the node's transform.
    const Affine toSpace = worldSpace ? GetNode().LocalToWorld() : Affine();
    // Particles beyond the maximum are dropped, not put off until there is room.
    for (; count > 0 && ParticleCount() < maxParticles; --count)
    {
        const float radians = Roll(angle) * RadiansPerDegree;
        const Vector2 direction{std::cos(radians), std::sin(radians)};
        // The root spreads particles evenly over the disc: a roll of 0.25 gives half the radius,
        // which encloses a quarter of the area. Without it they would crowd the centre.
        const float distance = radius * std::sqrt(dice.Value());
        const Vector2 inBox = box * Vector2{dice.Value() - 0.5f, dice.Value() - 0.5f};
        // The renderer applies no node transform to world-space particles, so the node's scale
        // goes into the size here, measured along its x axis.
        particles.push_back({.position = toSpace.Apply(direction * distance + inBox),
                             .velocity = toSpace.ApplyToVector(direction * Roll(speed)),
                             .size = Roll(size) * toSpace.xAxis.Magnitude(),
                             .rotation = Roll(rotation),
                             .spin = Roll(spin),
                             .age = 0,
                             .lifetime = Roll(lifetime),
                             .color = colors.empty() ? Color::White() : colors[dice.Next() % colors.size()]});
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (emitting || !particles.empty())
    {
        return true;
    }
    return withChildren && std::ranges::any_of(GetNode().GetComponentsInChildren<ParticleSystem>(),
                                               [](const ParticleSystem* system) { return system->IsAlive(false); });
}

float ParticleSystem::SizeOf(const Particle& particle) const
{
    return particle.size * Sample(sizeOverLife, InverseLerp(0, particle.lifetime, particle.age));
}

Color ParticleSystem::ColorOf(const Particle& particle) const
{
    return particle.color.WithAlpha(particle.color.a *
                                    Sample(alphaOverLife, InverseLerp(0, particle.lifetime, particle.age)));
}

void ParticleSystem::OnEnable()
{
    if (playOnAwake)
    {
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    // Stop also ends a pause, which Clear alone would leave in place.
    Stop(false);
    Clear(false);
}

void ParticleSystem::OnUpdate()
{
    if (paused)
    {
        return;
    }
    // Read before the move, because the death of the last particle changes the picture too.
    const bool showedAny = !particles.empty();
    MoveParticles(Time::DeltaTime());
    RunEmission(Time::DeltaTime());
    if (showedAny || !particles.empty())
    {
        ScreenChanges::Mark();
    }
    // Between bursts nothing is shown, and the next one still comes on time.
    if (IsAlive(false))
    {
        FrameRest::KeepRunning();
    }
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren)
{
    return withChildren ? GetNode().GetComponentsInChildren<ParticleSystem>() : std::vector{this};
}

void ParticleSystem::MoveParticles(float seconds)
{
    // Exponential decay makes drag independent of the frame rate: two steps of half a second keep
    // the same share of speed as one of a whole second. A drag of 0 keeps it all.
    const float keptSpeed = std::exp(-drag * seconds);
    // In world space gravity takes the node's scale but not its rotation. In local space the
    // node's transform later does both.
    const Vector2 pull = worldSpace ? gravity * GetNode().LocalToWorld().yAxis.Magnitude() : gravity;
    for (Particle& particle : particles)
    {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull * seconds) * keptSpeed;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Removal comes before emission in an update, so even a particle with a lifetime of 0 is there
    // for the frame it was born in.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmission(float seconds)
{
    if (!emitting)
    {
        return;
    }
    time += seconds;
    if (time < 0)
    {
        return;
    }
    // Cleared as it is read, so the burst comes once a loop. It goes ahead of the steady emission
    // and takes the room under the maximum first.
    if (std::exchange(burstIsDue, false))
    {
        Emit(burst);
    }
    // In the frame where the delay ends, just the time past zero counts. At a rate of 10 and
    // frames of 0.25 seconds, 2.5 are owed: 2 are emitted and 0.5 is carried, so the next frame
    // emits 3.
    particlesOwed += rate * std::min(seconds, time);
    const float due = std::floor(particlesOwed);
    particlesOwed -= due;
    // Capped before the cast, since converting a float too large for an int is undefined.
    Emit(static_cast<int>(std::min(due, static_cast<float>(maxParticles))));
    if (time >= duration)
    {
        emitting = loop;
        burstIsDue = loop;
        // The overshoot carries into the next loop: a duration of 1 and a time of 1.2 continue at
        // 0.2. A duration of 0 must not reach fmod, which would give NaN.
        time = duration > 0 ? std::fmod(time, duration) : 0;
    }
}

void ParticleRenderer::Describe(Type<ParticleRenderer>& type)
{
    type.Base<Renderer>().Field("renderMode", &ParticleRenderer::renderMode).Field("mesh", &ParticleRenderer::shape);
}

void ParticleRenderer::Submit(DrawList& list)
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const Mesh* source = renderMode == ParticleRenderMode::Billboard ? &CentredSquare() : shape.get();
    if (!system || system->Particles().empty() || !source || renderMode == ParticleRenderMode::None)
    {
        return;
    }
    // The list receives a pointer to this member, so the mesh has to stay unchanged until the list
    // has been drawn.
    mesh.Clear();
    for (const ParticleSystem::Particle& particle : system->Particles())
    {
        const Affine pose =
            Affine::Compose(particle.position, {0, 0, particle.rotation}, Vector3::Uniform(system->SizeOf(particle)));
        mesh.Append(*source, pose, system->ColorOf(particle));
    }
    list.Add({.mesh = &mesh,
              .transform = system->worldSpace ? Affine() : GetNode().LocalToWorld(),
              .material = GetMaterial().get()});
}

} // namespace Platform
