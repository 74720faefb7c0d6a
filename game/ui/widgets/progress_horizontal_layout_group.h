#pragma once

#include "engine/ui/widgets/layout_groups.h"
#include "game/ui/vocabulary.h"

#include <vector>

namespace Game::UI
{

/// The segments of a progress bar: a row whose children share its width by weights, in a chosen order.
class ProgressHorizontalLayoutGroup final : public OrvelHorizontalLayoutGroup
{
public:
    struct Weight
    {
        static void Describe(Type<Weight>& type);

        Ref<RectTransform> child;
        float weight = 0;
    };
    using WeightDict = std::vector<Weight>;

    static void Describe(Type<ProgressHorizontalLayoutGroup>& type);

    /// `index` counts the entries of `weights`.
    void SetWeight(int index, float value);
    void CalculateLayoutInput(int axis) override;

protected:
    float GetFlexibleSize(const RectTransform& child, int axis) const override;

private:
    /// Position i shows the child order[i]. Ignored unless it has an entry for each child.
    std::vector<int> order;
    WeightDict weights;
};

} // namespace Game::UI
