/*
 * Runs one pulsing sparkle per hinted item and keeps them in a map from item id to sparkle and
 * animation id. CreateHintAnimation clones the location's sparkle node, starts the tween and
 * registers it with the location's animation handler. The handler's callback leads to Finish, the
 * one place where an entry leaves the map, and CancelHintAnimation only asks the handler to
 * cancel.
 */
#include "game/scenes/ho/ho_hints_manager.h"

#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/location/location_scene.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

#include <cmath>
#include <numbers>

namespace Game
{
namespace
{
constexpr float PulsesPerSecond = 1.5f;
constexpr float PulseDepth = 0.25f;
} // namespace

void HoHintsManager::Describe(Type<HoHintsManager>& type)
{
    type.Base<HO::IHintsManager>();
}

HoHintsManager::HoHintsManager(LocationScene& location) : location(&location) {}

std::vector<int> HoHintsManager::HintedItemsIds() const
{
    std::vector<int> ids;
    for (const auto& [id, hint] : hints)
    {
        ids.push_back(id);
    }
    return ids;
}

// Ids that the location no longer resolves are skipped, so this list can be shorter than
// HintedItemsIds. Both follow ascending ids, the order of the map.
std::vector<ISceneItem*> HoHintsManager::HintedItems() const
{
    std::vector<ISceneItem*> items;
    for (const auto& [id, hint] : hints)
    {
        if (ISceneItem* item = location ? location->GetItem(id) : nullptr)
        {
            items.push_back(item);
        }
    }
    return items;
}

void HoHintsManager::CreateHintAnimation(int itemId, OnHintComplete onComplete, const std::string& layerCamera)
{
    CreateHintAnimation(location ? location->GetItem(itemId) : nullptr, std::move(onComplete), layerCamera);
}

void HoHintsManager::CreateHintAnimation(ISceneItem* item, OnHintComplete onComplete, const std::string& layerCamera)
{
    // An item that already has a hint keeps its running one, and the new onComplete is dropped
    // without being called.
    if (!item || !location || hints.contains(item->Id()))
    {
        return;
    }
    const Node* prototype = location->GetNode().FindDescendant(SparkleName);
    if (!prototype)
    {
        location->Log("The location has no node 'hint_sparkle' to show hints with.");
        return;
    }
    Node& sparkle = prototype->Clone(&location->GetNode());
    sparkle.SetActive(true);
    // Only x and y come from the item; the depth stays that of the cloned node.
    sparkle.SetPosition(Vector3(item->CenterPosition(), sparkle.Position().z));
    if (!layerCamera.empty())
    {
        sparkle.SetLayer(CameraTools::CameraManager::GetCameraLayer(layerCamera));
    }
    const int itemId = item->Id();
    // The pulse scales from this starting value each time, so the factors do not build up from
    // frame to frame.
    const Vector3 scale = sparkle.LocalScale();
    Ref<Node> held(&sparkle);
    const Tween pulse = Tween::Value(&sparkle, 0.0f, HintSeconds, HintSeconds,
                                     {&sparkle, [held, scale](float time) {
                                          // At time 1/6 the sine is 1 and the scale is 1.25 times
                                          // the original; at 1/2 it is -1 and gives 0.75. At time
                                          // 3 the pulse has run 4.5 cycles, so the sparkle ends at
                                          // its original size.
                                          const float wave =
                                              std::sin(time * PulsesPerSecond * 2 * std::numbers::pi_v<float>);
                                          held->SetLocalScale(scale * (1 + PulseDepth * wave));
                                      }});
    hints[itemId].sparkle = held;
    hints[itemId].animationId = location->AnimationHandler()->RegisterEx(
        pulse, {this, [this, itemId, onComplete](int id, bool forced) { Finish(itemId, id, forced, onComplete); }});
}

// The entry is erased before onComplete runs, so that the callback may start a new hint for the
// same item without being turned away as a duplicate.
void HoHintsManager::Finish(int itemId, int animationId, bool forced, const OnHintComplete& onComplete)
{
    if (const auto found = hints.find(itemId); found != hints.end())
    {
        if (found->second.sparkle)
        {
            found->second.sparkle->Destroy();
        }
        hints.erase(found);
    }
    if (onComplete)
    {
        onComplete(animationId, forced);
    }
}

void HoHintsManager::CancelHintAnimation(int itemId)
{
    const auto found = hints.find(itemId);
    // Nothing is erased here, since the entry belongs to Finish. An unknown item id or an
    // animation that has already ended is ignored.
    if (found != hints.end() && location && location->AnimationHandler()->IsAnimationExists(found->second.animationId))
    {
        location->AnimationHandler()->Cancel(found->second.animationId);
    }
}

void HoHintsManager::CancelHintAnimation(ISceneItem* item)
{
    if (item)
    {
        CancelHintAnimation(item->Id());
    }
}
} // namespace Game
