/*
 * Plays frame animations, tweens and particles in the garden and checks what shows at each step,
 * which callbacks run and when objects vanish. Animations are either built from JSON by
 * Animation() or taken from the garden, and time is moved on in explicit steps, so the tests can
 * name the exact frame to expect. Frames are read back from an item's position, callbacks from the
 * lines they print to the trace. Handlers and particle groups belong to the scene, so deactivating
 * or destroying it ends what they run.
 */
#include "engine/scenes/items/scene_item_animation.h"
#include "engine/scenes/items/scene_item_particle.h"
#include "engine/scenes/particles/particles_manager.h"
#include "engine/scenes/sprites/radial_filled_sprite.h"
#include "platform/app/application.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/tweens/tween.h"
#include "tests/game/scenes/locations_test.h"

#include <fmt/format.h>

using namespace OrvelEngine;
using namespace Testing;
using testing::ElementsAre;

namespace
{

class SceneAnimations : public LocationsTest
{
protected:
    SceneAnimations()
    {
        EXPECT_TRUE(Switch("garden"));
        TakeTrace();
    }

    /// A playing item with the blocks "a" (frames 0 to 2), "b" (frame 3) and, when asked, the empty "none".
    static SceneItemAnimation& Animation(const std::string& fields, const std::string& moreBlocks = {})
    {
        // Doubled braces come out as single ones. The two plain pairs take moreBlocks, which must
        // bring its own leading comma, and fields, which must not be empty because a comma stands
        // before it.
        const std::string json = fmt::format(R"({{"components": [{{"class": "SceneItemAnimation", "autoStart": true,
            "blocks": [{{"name": "a", "resGroupName": "flame", "namesOfFrames": ["f0", "f1", "f2"]}},
                       {{"name": "b", "resGroupName": "flame", "namesOfFrames": ["f3"]}}{}], {}}}]}})",
                                             moreBlocks, fields);
        return *Template::Parse("animation", json)->Instantiate().GetComponent<SceneItemAnimation>();
    }

    /// Frame N lies 10 * N units to the right.
    static int ShownFrame(const SceneItemAnimation& item) { return static_cast<int>(item.Position().x) / 10 % 10; }

    IParticlesGroup& Particles() const { return *SceneNamed("garden")->ParticlesGroup(); }
    IAnimationHandler& Handler() const { return *SceneNamed("garden")->AnimationHandler(); }
};

TEST_F(SceneAnimations, PlaylistsShowTheirFramesInOrder)
{
    // At 8 frames a second a step of 0.125 lasts exactly one frame, so each digit of an expected
    // string is one step.
    const std::string ab = R"("animationBlockSettings": [{"name": "a", "fps": 8}, {"name": "b", "fps": 8}])";
    const std::string bounce = R"("animationBlockSettings": [{"name": "a", "fps": 8, "loops": 2, "pingPong": true}])";
    // Looping the whole list with pingPong shows the turning frame twice, 0123 then 3210. At speed
    // 2 every other frame is skipped. Loops of 0 never end, and when set on block "a" they keep
    // "b" from ever being reached. Reversing the bounce changes nothing, since 012210 reads the
    // same both ways.
    const std::pair<std::string, std::string> cases[] = {
        {ab, "0123"},
        {ab + R"(, "loops": 2)", "01230123"},
        {ab + R"(, "reverse": true)", "3210"},
        {ab + R"(, "loops": 2, "pingPong": true)", "01233210"},
        {ab + R"(, "speed": 2)", "02"},
        {ab + R"(, "loops": 0)", "0123012301"},
        {bounce, "012210"},
        {bounce + R"(, "reverse": true)", "012210"},
        {R"("animationBlockSettings": [{"name": "a", "fps": 8, "loops": 0}, {"name": "b"}])", "0120120120"},
    };
    for (const auto& [fields, expected] : cases)
    {
        SceneItemAnimation& item = Animation(fields);
        std::string shown;
        // The limit of 10 digits ends the endless cases; the others stop by themselves.
        for (; item.IsPlaying() && shown.size() < 10; Application::StepFrame(0.125))
        {
            shown += std::to_string(ShownFrame(item));
        }
        EXPECT_EQ(shown, expected) << fields;
    }
}

TEST_F(SceneAnimations, FramesFarShorterThanAnUpdateAdvanceOnePerUpdateInsteadOfHanging)
{
    // Each frame's share of the update is lost to rounding, so stepping through them would never use the time up.
    const char* cases[] = {
        R"("speed": 1e9, "animationBlockSettings": [{"name": "a", "fps": 8, "loops": 0}])",
        R"("animationBlockSettings": [{"name": "a", "fps": 2000000000, "loops": 0}])",
        R"("speed": 1e9, "loops": 0, "animationBlockSettings": [{"name": "a", "fps": 8}])",
    };
    for (const char* fields : cases)
    {
        SceneItemAnimation& item = Animation(fields);
        std::string shown;
        for (; shown.size() < 5; Application::StepFrame(0.125))
        {
            shown += std::to_string(ShownFrame(item));
        }
        // In the first case a step of 0.125 spans 0.125 * 8 * 1e9, or a billion, frames, yet the
        // item moves on by one and wraps after frame 2. The third case loops the list instead of
        // the block and has to behave alike.
        EXPECT_EQ(shown, "01201") << fields;
        EXPECT_TRUE(item.IsPlaying()) << fields;
    }
}

TEST_F(SceneAnimations, AnEndlessItemWithoutFramesStopsInsteadOfHanging)
{
    ExpectError("Can't get names of frames");
    SceneItemAnimation& item =
        Animation(R"("loops": 0, "animationBlockSettings": [{"name": "none"}])", R"(, {"name": "none"})");
    // A pass over a list without frames takes up no time, so endless passes would never finish an
    // update. The item counts as playing until its first update finds nothing to show.
    EXPECT_TRUE(item.IsPlaying());
    StepFrames();
    EXPECT_FALSE(item.IsPlaying());
}

TEST_F(SceneAnimations, AnItemPausesWithItsSceneAndReportsEveryEnd)
{
    auto& flame = Item<SceneItemAnimation>("flame");
    Run("garden", R"(local flame = this:GetItem("flame")
                     flame.OnAnimationComplete = function(_, forced) print("trace: end " .. tostring(forced)) end
                     flame:Play())");
    Application::StepFrame(0.25);
    EXPECT_EQ(ShownFrame(flame), 2);
    // The wait of 1 would be long enough to finish the animation, as it is after the pause ends,
    // so an unchanged frame shows that the pause holds.
    SceneNamed("garden")->SetAnimationPause(true);
    Wait(1);
    EXPECT_EQ(ShownFrame(flame), 2);
    SceneNamed("garden")->SetAnimationPause(false);
    Wait(1);
    EXPECT_EQ(flame.GetComponent<SpriteRenderer>()->GetSprite(), nullptr);

    flame.Play();
    Wait(1);
    scenes->SceneSetActive("garden", false);
    // Two ends come with false and one with true. The forced one belongs to the deactivation and
    // is reported after the focus is lost but before OnDeactivate runs.
    EXPECT_THAT(TakeTrace(),
                ElementsAre("end false", "end false", "garden.OnFocusLost", "end true", "garden.OnDeactivate"));
}

TEST_F(SceneAnimations, ScriptsRegisterTweensAloneOrInGroups)
{
    Run("garden",
        R"(local bridge, handler, apple = import("TweenLuaBridge"), this.AnimationHandler, this:GetItem("apple")
        local function tween(seconds) return bridge.valueFloat(this.Node, function() end, 0, 1, seconds) end
        local function report(name) return function(_, forced) print("trace: " .. name .. " " .. tostring(forced)) end end
        handler:Register(tween(0.1), report("alone"), true)
        handler:Register(tween(0.1), "pair", report("pair"), true)
        handler:Register(tween(0.5), "pair", nil, true)
        import("AnimationHelper").ItemFoundAnim(handler, apple, report("found")))");
    // By 0.3 the lone tween of 0.1 has reported. The pair has not, although its callback came with
    // a tween just as short: a group reports once, when its longest tween, here 0.5, is over. The
    // nil of the later registration does not clear the callback.
    Wait(0.3);
    EXPECT_THAT(TakeTrace(), ElementsAre("alone false"));
    Wait(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("pair false", "found false"));
    // The found animation leaves the apple invisible, with its centre where it started.
    EXPECT_EQ(Item<IColor>("apple").Alpha(), 0);
    EXPECT_LT(Distance(Item<ISceneItem>("apple").CenterPosition(), {550, 750}), 0.01f);
}

TEST_F(SceneAnimations, OneShotParticlesDestroyThemselvesAndPlacedOnesPlay)
{
    // A Ref turns false once its particle is destroyed, which is how the test tells the one-shots
    // that are gone from the shimmer that stays.
    const Ref<OrvelParticle> burst = Particles().PlayParticle("merge_burst", {600, 600});
    const Ref<OrvelParticle> endless = Particles().PlayParticle("shimmer", {600, 600});
    const Ref<OrvelParticle> unregistered =
        ParticlesManager::Instance()->GetGroup("own", true)->PlayParticle("puff", {});
    StepFrames(3);
    EXPECT_GT(burst->System().ParticleCount(), 0);
    Wait(2);
    EXPECT_FALSE(burst || unregistered);
    EXPECT_GT(Item<SceneItemParticle>("sparks").OrvelParticle()->System().ParticleCount(), 0);

    // Template names respect case: "puff" was played above, but "Puff" is unknown and gives null.
    ExpectError("Particle template named \"Puff\" not found.");
    EXPECT_EQ(Particles().PlayParticle("Puff", {}), nullptr);
    ASSERT_TRUE(endless);
    // An endless particle does not end by itself; it has to go with the scene whose group played
    // it.
    scenes->DestroyScene("garden");
    StepFrames(2);
    EXPECT_FALSE(endless);
}

TEST_F(SceneAnimations, ParticleGroupsThatCannotBeMadeOrFoundAreNamed)
{
    IParticlesManager& manager = *ParticlesManager::Instance();
    ExpectError("ParticlesManager: Can't create particle group with empty name.");
    EXPECT_FALSE(manager.CreateGroup(""));
    // This group exists only until RemoveGroup() below. A second creation under its name fails
    // before that, and the lookup and the second removal fail after it, each with an error of its
    // own.
    ASSERT_TRUE(manager.CreateGroup("sparks"));
    ExpectError("ParticlesManager: Can't create a new particle group because there already exists a group named "
                "\"sparks\".");
    EXPECT_FALSE(manager.CreateGroup("sparks"));
    manager.RemoveGroup("sparks");
    ExpectError("ParticlesManager: Can't find a group of particles named \"sparks\".");
    EXPECT_FALSE(manager.GetGroup("sparks"));
    ExpectError("ParticlesManager: Can't delete a particle group named \"sparks\", it does not exist.");
    manager.RemoveGroup("sparks");
    ExpectError("ParticlesGroup: Can't remove particle.");
    Particles().DestroyParticle(nullptr);
}

TEST_F(SceneAnimations, AParticleForgetsItsIdWhenTheRegistryStartsOver)
{
    // CancelAll() starts the ids over, so the shimmer and the tween registered after the second
    // call get the same id. The particle outlives the call, and destroying it must not cancel that
    // id, which now belongs to the tween.
    Handler().CancelAll();
    OrvelParticle* old = Particles().PlayParticle("shimmer", {});
    Handler().CancelAll();
    const int sameId = Handler().RegisterEx(Tween::Wait(scenes, 5));
    Particles().DestroyParticle(old);
    EXPECT_TRUE(Handler().IsAnimationExists(sameId));
}

TEST_F(SceneAnimations, ARadialFillSweepsClockwiseFromTheTop)
{
    auto& ring = Node::Create("ring").AddComponent<RadialFilledSprite>();
    ring.SetSprite("apple", "garden", ResourceSystem::ResourceType::SceneSprite);
    EXPECT_EQ(ring.GetRenderer().GetMesh()->Bounds().Size(), (Vector2{100, 100}));

    // Each tuple holds the fill, the number of triangles and the point where the sweep ends. A
    // triangle covers up to an eighth of the turn: 0.3 is 2.4 eighths and takes 3. One sixteenth
    // is 22.5 degrees from the top, which meets the upper edge at 50 + 50 * tan(22.5°), or 70.71.
    // A fill of 7 counts as 1 and ends back at the top.
    const std::tuple<float, std::size_t, Vector2> cases[] = {
        {1.0f / 16, 1, {70.71f, 100}}, {0.3f, 3, {100, 33.75f}}, {0.5f, 4, {50, 0}}, {7, 8, {50, 100}}};
    for (const auto& [fill, triangles, tip] : cases)
    {
        ring.SetFill(fill);
        const Mesh& mesh = *ring.GetRenderer().GetMesh();
        ASSERT_EQ(mesh.Indices().size(), 3 * triangles) << fill;
        // The last index refers to the vertex at the end of the sweep, so the order in which the
        // triangles are written matters here.
        EXPECT_LT(Distance(mesh.Vertices()[mesh.Indices().back()].position, tip), 0.01f) << fill;
    }
    // Nothing to fill gives a mesh without triangles, not one of zero width.
    ring.SetFill(0);
    EXPECT_TRUE(ring.GetRenderer().GetMesh()->IsEmpty());
}

} // namespace
