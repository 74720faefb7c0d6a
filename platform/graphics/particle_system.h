#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/mesh.h"
#include "platform/math/color.h"
#include "platform/os/random.h"

namespace Platform
{

enum class ParticleRenderMode
{
    None,
    Billboard, ///< Each particle is a square of one unit with the material's whole texture.
    Mesh,      ///< Each particle is a copy of the renderer's mesh.
};

/// Emits and moves particles; a ParticleRenderer on the same node shows them. A setting that is a range holds its
/// least value in x and its greatest in y, and each particle draws its own.
class ParticleSystem : public Component
{
public:
    struct Particle
    {
        Vector2 position;
        Vector2 velocity;
        float size;
        float rotation;
        float spin;
        float age;
        float lifetime;
        Color color;
    };

    static void Describe(Type<ParticleSystem>& type);

    /// Resumes a paused system and starts a stopped one from the beginning.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);

    /// Ends the emission; the particles live out their lives.
    void Stop(bool withChildren = true);

    /// Removes the particles and ends the emission, so that the next Play starts from the beginning.
    void Clear(bool withChildren = true);

    void Emit(int count);

    bool IsPlaying() const { return IsAlive(false) && !paused; }
    bool IsPaused() const { return paused; }

    /// True while there are particles or more are to come.
    bool IsAlive(bool withChildren = true) const;

    bool Loops() const { return loop; }
    void SetLoops(bool value) { loop = value; }

    const std::vector<Particle>& Particles() const { return particles; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    /// A particle's size and colour at its present age.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    float duration = 1; ///< Seconds of emission, or of one loop.
    bool loop = false;
    bool playOnAwake = false; ///< Plays whenever it is enabled.
    float startDelay = 0;
    int burst = 0;  ///< Particles at the start of each loop.
    float rate = 0; ///< Particles a second.
    int maxParticles = 256;
    bool worldSpace = false; ///< Particles stay behind when the node moves.

    float radius = 0;                 ///< Particles start within this distance of the node, on the side they fly to...
    Vector2 box{0, 0};                ///< ...plus anywhere in a box of this size.
    Vector2 angle{0, 360};            ///< Range of directions, in degrees anticlockwise from the right.
    Vector2 speed{0, 0};              ///< Range, in units a second.
    Vector2 lifetime{1, 1};           ///< Range, in seconds.
    Vector2 size{1, 1};               ///< Range; scales the renderer's mesh.
    Vector2 rotation{0, 0};           ///< Range, in degrees.
    Vector2 spin{0, 0};               ///< Range, in degrees a second.
    Vector2 gravity{0, 0};            ///< Units a second squared.
    float drag = 0;                   ///< How fast speed is lost, a second.
    std::vector<Color> colors;        ///< Each particle takes one; white when there are none.
    std::vector<float> sizeOverLife;  ///< Factors at even steps from birth to death.
    std::vector<float> alphaOverLife; ///< Likewise.

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    float Roll(Vector2 range) { return dice.Range(range.x, range.y); }
    void MoveParticles(float seconds);
    void RunEmission(float seconds);

    std::vector<Particle> particles;
    RandomGenerator dice{static_cast<std::uint64_t>(Id())};
    bool emitting = false;
    bool paused = false;
    bool burstIsDue = false;
    float time = 0;
    float particlesOwed = 0;
};

/// Shows the particles of the ParticleSystem on its node with its material's "_MainTex".
class ParticleRenderer : public Renderer
{
public:
    static void Describe(Type<ParticleRenderer>& type);

    ParticleRenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(ParticleRenderMode mode) { renderMode = mode; }
    const std::shared_ptr<Mesh>& GetMesh() const { return shape; }
    void SetMesh(std::shared_ptr<Mesh> value) { shape = std::move(value); }

    void Submit(DrawList& list) override;

private:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Mesh> shape;
    Mesh mesh;
};

} // namespace Platform
