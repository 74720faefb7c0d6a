#pragma once

#include "engine/scenes/ho/hints_manager.h"

#include "platform/objects/node.h"

#include <map>

namespace OrvelEngine
{
class LocationScene;
}

namespace Game
{
/// Shows a hint as a sparkle over the object that pulses for a while. The sparkle is a copy of the location's node
/// "hint_sparkle"; the animations run in the location's registry, so that they end with its visit.
class HoHintsManager final : public HO::IHintsManager
{
public:
    static constexpr const char* SparkleName = "hint_sparkle";
    static constexpr float HintSeconds = 3;

    static void Describe(Type<HoHintsManager>& type);

    explicit HoHintsManager(LocationScene& location);

    std::vector<int> HintedItemsIds() const override;
    std::vector<ISceneItem*> HintedItems() const override;
    void CreateHintAnimation(int itemId, OnHintComplete onComplete, const std::string& layerCamera) override;
    void CreateHintAnimation(ISceneItem* item, OnHintComplete onComplete, const std::string& layerCamera) override;
    void CancelHintAnimation(int itemId) override;
    void CancelHintAnimation(ISceneItem* item) override;

private:
    struct Hint
    {
        int animationId = -1;
        Ref<Node> sparkle;
    };

    void Finish(int itemId, int animationId, bool forced, const OnHintComplete& onComplete);

    Ref<LocationScene> location;
    std::map<int, Hint> hints;
};
} // namespace Game
