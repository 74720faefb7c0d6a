/*
 * Checks particle systems by letting time pass and then looking at counts, ages or a drawn pixel.
 * Each test gets a fresh node with one system, sets its fields and starts it with Play or Emit.
 * The waits are matched to the lifetimes and delays, so change them together.
 */
#include "platform/graphics/particle_system.h"

#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace Platform
{
namespace
{

using namespace Testing;

class Particles : public PlatformTest
{
protected:
    Node& node = Node::Create("particles");
    ParticleSystem& system = node.AddComponent<ParticleSystem>();
};

TEST_F(Particles, AOneShotLivesUntilItsChildsLastParticleDies)
{
    system.burst = 5;
    system.duration = 0.1f;
    system.lifetime = {0.5f, 0.5f};
    auto& child = Node::Create("child", &node).AddComponent<ParticleSystem>();
    child.burst = 1;
    child.startDelay = 1;

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    Wait(0.2);
    EXPECT_EQ(system.ParticleCount(), 5);
    Wait(0.5);
    // At 0.7 s the parent's 0.5 s particles are gone, but the child still waits out its 1 s delay;
    // false leaves children out.
    EXPECT_FALSE(system.IsAlive(false));
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(child.ParticleCount(), 0);
    Wait(1.5);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, ALoopPausesResumesAndRunsOutAfterAStop)
{
    system.loop = true;
    system.rate = 20;
    system.Play();
    Wait(3);
    // Emission and deaths balance: 20 a second, each living about a second, gives 20.
    EXPECT_NEAR(system.ParticleCount(), 20, 1);

    system.Pause();
    const float age = system.Particles().front().age;
    Wait(2);
    EXPECT_EQ(system.Particles().front().age, age);

    system.Play();
    system.maxParticles = 4;
    Wait(2);
    EXPECT_LE(system.ParticleCount(), 4);
    system.Stop();
    // Slightly longer than a particle's life, so even the last one emitted has died.
    Wait(1.1);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, WorldSpaceParticlesStayBehindTheirNode)
{
    AddScreenCamera();
    node.AddComponent<ParticleRenderer>();
    node.SetPosition({100, 100});
    system.worldSpace = true;
    system.size = {20, 20};
    system.angle = {90, 90};
    system.speed = {100, 100};
    system.colors = {Red.ToColor()};
    system.Emit(1);
    node.SetPosition({300, 300});
    Wait(0.5);
    // Rising at 100 a second for 0.5 s takes it from y 100 to 150, unmoved by the node's later
    // jump.
    EXPECT_THAT(PixelAt(100, 150), IsColor(Red));
}

} // namespace
} // namespace Platform
