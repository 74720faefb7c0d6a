/*
 * Checks a scrolling list that shows many items through a few reused row views. MakeList builds
 * the list from a template, with delegates that clone a row and write the item's index into it, so
 * the text of a row tells which item it stands for. The tests then jump, fling or resize the list,
 * let frames pass and compare the rows with the viewport. Both the indices and the screen
 * positions are checked, since a row may hold the right item in the wrong place.
 */
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/ui/widgets/optimized_scroll_view.h"
#include "platform/objects/template.h"
#include "platform/ui/text/text.h"
#include "tests/support/widget_test.h"

namespace OrvelEngine::UI
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float RowHeight = 100;
constexpr float ViewHeight = 450;

class NumberList final : public DelegatedScrollView<Text>
{
public:
    static void Describe(Type<NumberList>& type) { type.Base<DelegatedScrollView<Text>>(); }
};

class OptimizedScrollViewTest : public Testing::WidgetTest
{
protected:
    void MakeList(int size, float spacing = 0)
    {
        // The type is registered before the template is instantiated, because the list component
        // on "Content" is created from it.
        RegisterType<NumberList>("NumberList");
        ResourceSystem::AssetBundlesManager::Instance().FindTemplate("list")->Instantiate(&canvas->GetNode());
        Get<VerticalLayoutGroup>("Content").SetSpacing(spacing);
        list = &Get<NumberList>("Content");
        list->SetDelegates(
            [pattern = Ref(&Get<Text>("Row").GetNode())](RectTransform& parent) {
                Node& row = pattern->Clone(&parent.GetNode());
                row.SetActive(true);
                return row.GetComponent<Text>();
            },
            [this](Text& row, int index) {
                row.SetText(std::to_string(index));
                ++fills;
            });
        // The delegates are set before this call and the size after it. No row is active until the
        // change of rectangle is reported.
        list->Initialize();
        list->SetListSize(size);
        EXPECT_THAT(Shown(), IsEmpty());
        list->OnRectTransformChanged();
    }

    std::vector<int> Shown() const
    {
        std::vector<int> indices;
        for (const Text* row : list->ActiveTemplates())
        {
            indices.push_back(std::stoi(row->GetText()));
        }
        return indices;
    }

    /// Every item that reaches into the viewport has one active view, in its place.
    void ExpectViewportCovered(float step) const
    {
        const float top = BoundsOf("Content").YMax();
        for (int index = 0; index < list->ListSize(); ++index)
        {
            // Screen y grows upwards, so a row covers the 100 below its top. With the content top
            // at 450 and a step of 100, item 4 starts at 50 and must be shown, while item 5 starts
            // at -50 and need not be.
            const float rowTop = top - step * static_cast<float>(index);
            if (rowTop > 0 && rowTop - RowHeight < ViewHeight)
            {
                const auto isIt = [&](const Text* row) {
                    return row->GetText() == std::to_string(index) && row->IsActiveAndEnabled() &&
                           std::abs(row->GetRectTransform().ScreenBounds().YMax() - rowTop) < 0.01f;
                };
                // Searching all views and asking for exactly one catches duplicates as well as
                // gaps.
                ASSERT_EQ(std::ranges::count_if(list->AllTemplates(), isIt), 1) << "item " << index << ", top " << top;
            }
        }
    }

    Ref<NumberList> list;
    int fills = 0;
};

TEST_F(OptimizedScrollViewTest, HoldsWhatIsVisibleAndTheReserveAfterAJump)
{
    MakeList(100);
    // Items 0 to 4 reach into the 450 high viewport, and item 5 is the reserve.
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
    list->SetNormalizedPosition(0);
    StepFrames();
    // Position 0 is the end of the list. Items 95 to 99 are visible there, with 93 and 94 in
    // reserve before them.
    EXPECT_THAT(Shown(), ElementsAre(93, 94, 95, 96, 97, 98, 99));
    list->SetNormalizedPositionByIndex(10);
    StepFrames();
    EXPECT_NEAR(BoundsOf("Content").YMax(), ViewHeight + 10 * RowHeight, 0.01f);
    ExpectViewportCovered(RowHeight);
}

TEST_F(OptimizedScrollViewTest, NeverShowsAGapWhileItIsFlungToEitherEnd)
{
    constexpr float Spacing = 12;
    MakeList(60, Spacing);
    // The list is 60 * 100 + 59 * 12 = 6708 high, so at a steady 20000 it would be crossed in
    // about a third of a second, skipping whole rows between frames.
    for (const float speed : {700.0f, -300.0f, 20000.0f, -3000.0f, -20000.0f})
    {
        list->GetScrollRect()->SetVelocity({0, speed});
        for (int frame = 0; frame < 90; ++frame)
        {
            StepFrames();
            // A fatal failure inside a helper just returns from that helper, so this wrapper is
            // what stops the test.
            ASSERT_NO_FATAL_FAILURE(ExpectViewportCovered(RowHeight + Spacing));
        }
    }
    EXPECT_LE(list->AllTemplates().size(), 8u);
}

TEST_F(OptimizedScrollViewTest, FollowsTheSizeOfItsList)
{
    MakeList(100);
    list->SetNormalizedPosition(0);
    StepFrames();
    fills = 0;
    // Setting the same size again must not fill any row; the counter was reset after the jump for
    // this.
    list->SetListSize(100);
    EXPECT_EQ(fills, 0);

    // The list first shrinks while scrolled to its end, then empties, then grows again from
    // nothing. The wait gives the scroll position time to settle within the new height.
    for (const int size : {3, 0, 40})
    {
        list->SetListSize(size);
        Wait(1);
        EXPECT_EQ(BoundsOf("Content").height, RowHeight * static_cast<float>(size));
        EXPECT_THAT(Shown(), testing::Each(testing::Lt(size)));
        ExpectViewportCovered(RowHeight);
    }
}

} // namespace
} // namespace OrvelEngine::UI
