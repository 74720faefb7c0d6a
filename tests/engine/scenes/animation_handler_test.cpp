/*
 * Tests the registry that tracks running tweens, alone or in groups, and reports when they end.
 * Add() registers a waiting tween, and its callback writes the key to `ends`, with "forced" when
 * it was cut short. The tests then compare that list, so both the order and the number of reports
 * count.
 */
#include "engine/scenes/animation/animation_handler.h"

#include "platform/objects/node.h"
#include "platform/tweens/tween.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

using namespace OrvelEngine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class AnimationRegistry : public PlatformTest
{
protected:
    // Without a group the key reported is the id returned here, which counts up from 0.
    int Add(float seconds, const Value& group = {})
    {
        return handler->RegisterEx(Tween::Wait(node, seconds), group, [this](const Value& key, bool forced) {
            ends.push_back(key.ToString() + (forced ? " forced" : ""));
        });
    }

    std::unique_ptr<AnimationHandler> handler = std::make_unique<AnimationHandler>();
    Ref<Node> node = &Node::Create("node");
    std::vector<std::string> ends;
};

TEST_F(AnimationRegistry, AGroupReportsOnceWhenAllItsMembersHaveEnded)
{
    Add(0.1f, "group");
    Add(0.5f, "group");
    Add(0.2f);
    // At 0.3 the single tween has ended, but the group still waits for its longer member.
    Wait(0.3);
    EXPECT_THAT(ends, ElementsAre("2"));
    handler->PauseGroup("group");
    // The paused group must not move on during this second. It has about 0.2 left when resumed.
    Wait(1);
    handler->ResumeAll();
    EXPECT_EQ(ends.size(), 1u);
    Wait(0.3);
    EXPECT_THAT(ends, ElementsAre("2", "group"));
    EXPECT_FALSE(handler->IsAnyAnimationRegistered() || handler->IsGroupExists("group"));

    ExpectError("specified group isn't found!");
    handler->CancelGroup("group");
    ExpectError("object with id '2' isn't registered!");
    handler->Cancel(2);
}

TEST_F(AnimationRegistry, AGroupOutlivesItsCancelledFirstMember)
{
    for (const char* group : {"completes", "cancelled"})
    {
        const int first = Add(0.1f, group);
        Add(0.2f, group);
        // The group still has its second member, so nothing is reported yet and it can take a
        // third.
        handler->Cancel(first);
        Add(0.3f, group);
    }
    EXPECT_THAT(ends, IsEmpty());
    handler->CancelGroup("cancelled");
    Wait(1);
    EXPECT_THAT(ends, ElementsAre("cancelled forced", "completes"));
}

TEST_F(AnimationRegistry, CancelAllGoesFromNewestToOldestAndToleratesReentry)
{
    Add(1);
    Add(1, "old");
    const int doomed = Add(1);
    Add(1, "new");
    handler->RegisterEx(Tween::Wait(node, 1), [this, doomed](int, bool) { handler->Cancel(doomed); });
    handler->CancelAll();
    Wait(2);
    // The groups come first and then the single ones, each from newest to oldest. The newest
    // callback cancels number 2 itself, which must still be reported just once.
    EXPECT_THAT(ends, ElementsAre("new forced", "old forced", "2 forced", "0 forced"));

    // Ids start from 0 again once nothing is registered.
    EXPECT_EQ(Add(1), 0);
    // The callback destroys the handler in the middle of its own CancelAll(), which must not touch
    // its members afterwards.
    handler->RegisterEx(Tween::Wait(node, 1), [this](int, bool) { handler.reset(); });
    handler->CancelAll();
    EXPECT_EQ(handler, nullptr);
}

TEST_F(AnimationRegistry, ATweenThatDiesWithItsNodeStillReportsItsEnd)
{
    Add(5);
    Add(5, "group");
    Add(5, "group");
    node->Destroy();
    StepFrames(3);
    // The single tween counts as forced, but the group reports a plain end, and only once for both
    // members.
    EXPECT_THAT(ends, ElementsAre("0 forced", "group"));
    EXPECT_FALSE(handler->IsAnyAnimationRegistered());
}

TEST_F(AnimationRegistry, WhatIsNoAnimationIsRefused)
{
    ExpectError("Object for registration is null!");
    EXPECT_EQ(handler->RegisterEx(Tween()), -1);
    ExpectError("Can't register object type named");
    EXPECT_EQ(handler->Register(node, {}, {}, true), -1);
}

} // namespace
