/*
 * Checks nodes, templates and scenes, largely through the Probe component, and signals and enum
 * names on their own. Build turns JSON into a live tree, and stepping frames makes each Probe
 * append its steps to one shared string. Trace returns that string and empties it, so each check
 * sees just the steps since the one before.
 */
#include "platform/objects/scene.h"
#include "tests/platform/objects/probe.h"
#include "tests/support/platform_test.h"

using namespace Platform;
using namespace Testing;

namespace
{

class Objects : public PlatformTest
{
protected:
    Objects() { Probe::Register(); }

    static Node& Build(std::string_view json) { return Template::Parse("sample", json)->Instantiate(); }
    static std::string Trace() { return std::exchange(Probe::trace, ""); }
};

TEST_F(Objects, LifecycleRunsInOrderAndMemoryGoesAtTheEndOfTheFrame)
{
    // Order -1 puts b ahead of its parent, whose order is 0, when they are created, started and
    // updated.
    const Ref<Node> root = &Build(R"({"name": "a", "components": [{"class": "Probe"}],
        "children": [{"name": "b", "components": [{"class": "Probe", "order": -1}]}]})");
    EXPECT_EQ(Trace(), "b:create b:enable a:create a:enable ");
    StepFrames();
    EXPECT_EQ(Trace(), "b:start a:start b:update a:update ");

    root->Destroy();
    // Destroy only marks the tree, children included. The nodes stay readable until the frame
    // ends, and still get one more update in it.
    EXPECT_TRUE(root && root->Child(0).IsDestroyed());
    StepFrames();
    EXPECT_EQ(Trace(), "b:update a:update b:disable a:disable a:destroy b:destroy ");
    EXPECT_FALSE(root);
    // A Ref to a node that is gone turns false, and using it throws instead of reaching freed
    // memory.
    EXPECT_THROW(root->Name(), std::logic_error);
}

TEST_F(Objects, ANodeSwitchedOffDuringCreationPostponesTheRest)
{
    Node& root = Build(R"({"name": "a", "components": [{"class": "Probe", "hidesItself": true}],
        "children": [{"name": "b", "components": [{"class": "Probe"}]}]})");
    StepFrames();
    EXPECT_EQ(Trace(), "a:create ");
    // Creation goes on where it stopped: a is enabled without being created again, and only then
    // does b get its first step.
    root.SetActive(true);
    EXPECT_EQ(Trace(), "a:enable b:create b:enable ");
}

TEST_F(Objects, AnExceptionInOneUpdateDoesNotEndTheFrame)
{
    ExpectError("broken update");
    Build(R"({"name": "a", "components": [{"class": "Probe", "throwsInUpdate": true}, {"class": "Probe"}]})");
    StepFrames();
    // The first Probe throws before it notes anything, so this entry comes from the second one on
    // the same node.
    EXPECT_TRUE(Trace().ends_with("a:update "));
}

TEST_F(Objects, TemplatesSetFieldsAndClonesFollowTheirOwnTree)
{
    Node& root = Build(R"({"name": "a", "components": [{"class": "Probe", "partner": "b", "color": "#ff0000",
        "mood": "Cross", "slots": [{"size": 3, "holder": "b"}], "row": {"name": "row"}}],
        "children": [{"name": "wrap", "children": [{"name": "b", "components": [{"class": "Probe", "partner": "a"}]}]}]})");
    // Added before the clone is made, to show that a clone does not take over listeners.
    root.GetComponent<Probe>()->OnPoked.AddListener([](int) {});

    for (Node* tree : {&root, &root.Clone()})
    {
        const Probe& probe = *tree->GetComponent<Probe>();
        // The clone's references lead into its own tree, not back to the original, although both
        // trees hold the same names.
        EXPECT_EQ(&probe.partner->GetNode(), tree->Find("wrap/b"));
        EXPECT_EQ(probe.partner->partner.Get(), &probe);
        EXPECT_EQ(probe.slots.at(0).holder.Get(), tree->Find("wrap/b"));
        EXPECT_EQ(probe.slots.at(0).size, 3);
        EXPECT_EQ(probe.color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(probe.mood, Mood::Cross);
        EXPECT_EQ(probe.row->Instantiate().Name(), "row");
        EXPECT_EQ(probe.OnPoked.IsEmpty(), tree != &root);
    }
}

TEST_F(Objects, MistakesInATemplateNameTheTemplateAndTheNode)
{
    // All three errors come from the single Build below: a mistake is logged and the rest of the
    // template is still applied.
    ExpectError("Template 'sample', node 'a/b': unknown component class 'Nope'");
    ExpectError("node 'a/b': unknown field 'colour' of Probe");
    ExpectError("node 'a/b': Probe.partner cannot be set to 'nobody'");
    Build(R"({"name": "a", "children": [{"name": "b", "components": [{"class": "Nope"},
        {"class": "Probe", "colour": "#fff", "partner": "nobody"}]}]})");
}

TEST_F(Objects, ReparentingKeepsTheWorldPlaceAndRefusesCycles)
{
    Node& parent = Build(R"({"position": [10, 0], "rotation": 90, "scale": 2})");
    Node& child = Build(R"({"position": [10, 4]})");
    child.SetParent(&parent);
    // The child lies (0, 4) from the parent. Turned back by 90 degrees that is (4, 0), and divided
    // by the scale of 2 it is (2, 0).
    EXPECT_LT(Distance(child.LocalPosition(), {2, 0}), 1e-4f);
    parent.SetLocalPosition({});
    // With the parent at the origin, the same sum runs forward: (2, 0) doubled and turned is (0,
    // 4).
    EXPECT_LT(Distance(child.Position(), {0, 4}), 1e-4f);
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(Objects, ASingleLoadReplacesAllButWhatIsKept)
{
    const Ref<Node> lost = &Node::Create("lost");
    const Ref<Node> kept = &Node::Create("kept");
    Scenes::KeepAcrossLoads(*kept);
    const auto load = Scenes::LoadAsync(Template::Parse("next", "{}"), "next", "", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(kept && !lost);
    EXPECT_EQ(Scenes::At(0).Name(), "next");

    const auto unload = Scenes::UnloadAsync(Scenes::At(0));
    StepFrames();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(Scenes::Count(), 0);
}

TEST(Signals, ListenersGoWithTheirOwnerAndMayDestroyTheSignal)
{
    auto signal = std::make_unique<Signal<>>();
    auto owner = std::make_unique<Object>();
    std::string calls;
    // The first listener destroys the owner of the second and then the signal itself. Invoke must
    // therefore skip "b", yet still reach "c" without touching the signal's memory.
    signal->AddListener([&] { calls += "a", owner.reset(), signal.reset(); });
    signal->AddListener(owner.get(), [&] { calls += "b"; });
    signal->AddListener([&] { calls += "c"; });
    signal->Invoke();
    EXPECT_EQ(calls, "ac");
}

TEST(EnumNames, ComeFromTheCompiler)
{
    enum class Small : unsigned char
    {
        First,
        // Lies far from the first value and above what a signed char holds, so the search for
        // names must cover the whole unsigned range.
        Flag = 128,
    };
    EXPECT_EQ(EnumValues<Small>(), (std::vector{Small::First, Small::Flag}));
    EXPECT_EQ(EnumName(Mood::Cross), "Cross");
    // No name belongs to 3, which lies between Calm (0) and Cross (5), so the number itself is
    // given.
    EXPECT_EQ(EnumName(static_cast<Mood>(3)), "3");
    // The second argument lets the case differ; without it "calm" matches nothing.
    EXPECT_EQ(ParseEnum<Mood>("calm", true), Mood::Calm);
    EXPECT_FALSE(ParseEnum<Mood>("calm"));
}

} // namespace
