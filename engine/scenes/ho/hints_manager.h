#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <string>
#include <vector>

namespace OrvelEngine
{
class ISceneItem;
}

namespace OrvelEngine::HO
{
/// Shows hints over the objects of a search. The concrete location owns the animations.
class IHintsManager : public virtual Object
{
public:
    /// Gets an animation id and whether the animation was forced to end.
    using OnHintComplete = Callback<void(int, bool)>;

    static void Describe(Type<IHintsManager>& type);

    virtual std::vector<int> HintedItemsIds() const = 0;
    virtual std::vector<ISceneItem*> HintedItems() const = 0;
    virtual void CreateHintAnimation(int itemId, OnHintComplete onComplete, const std::string& layerCamera) = 0;
    virtual void CreateHintAnimation(ISceneItem* item, OnHintComplete onComplete, const std::string& layerCamera) = 0;
    virtual void CancelHintAnimation(int itemId) = 0;
    virtual void CancelHintAnimation(ISceneItem* item) = 0;
};
} // namespace OrvelEngine::HO
