/*
 * Checks how one progress value is spread over a row of objects, using a four-object subclass that
 * records what the base class sends it. A count of 0 or 5 logs an error and leaves the earlier
 * count in force, and an absolute value is capped at the count in use.
 */
#include "engine/ui/hud/multiple_objects_progress.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine::UI
{
namespace
{

using testing::ElementsAre;
using MultipleObjectsProgressTest = Testing::PlatformTest;

struct FourStars final : MultipleObjectsProgressAbstract
{
    int MaxObjCount() const override { return 4; }
    void SetObjActive(int index, bool value) override { active.at(index) = value; }
    void SetObjValue(int index, float value) override { values.at(index) = value; }

    std::array<bool, 4> active{};
    std::array<float, 4> values{};
};

TEST_F(MultipleObjectsProgressTest, FillsTheObjectsInUseOneAfterAnother)
{
    auto& stars = Node::Create("stars").AddComponent<FourStars>();
    stars.SetNormalizedValue(0.5f);
    // The value is kept as a fraction when the count changes: 0.5 of three objects is 1.5, shown
    // as 1, 0.5 and 0.
    stars.SetObjCount(3);
    EXPECT_THAT(stars.active, ElementsAre(true, true, true, false));
    EXPECT_THAT(stars.values, ElementsAre(1, 0.5f, 0, 0));

    Testing::ExpectError("'objCount' out range! (0)");
    Testing::ExpectError("'objCount' out range! (5)");
    stars.SetObjCount(0);
    stars.SetObjCount(5);
    stars.SetAbsoluteValue(7);
    EXPECT_THAT(stars.values, ElementsAre(1, 1, 1, 0));
    EXPECT_EQ(stars.AbsoluteValue(), 3);
}

} // namespace
} // namespace OrvelEngine::UI
