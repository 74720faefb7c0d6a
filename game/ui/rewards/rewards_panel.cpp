/*
 * Adds reward views to a panel and limits the text variant to currencies. A lootbox is wrapped in
 * a reward item and handed to AddObject, and the view that comes back can then be given the box
 * itself. TextRewardsPanel sends each item of a reward through AddRewardItem, where CheckItem lets
 * just currencies pass.
 */
#include "game/ui/rewards/rewards_panel.h"

#include "engine/core/container.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/types/type.h"

namespace Game::UI
{

using Types::LootBoxes::LootBoxType;

void RewardsPanel::Describe(Type<RewardsPanel>& type)
{
    // The two AddLootbox overloads share one registered name. Lambdas pick the overload by
    // parameter type, and the first also drops the returned view.
    type.Base<RewardsPanelAbstract>()
        .Field("rewardTemplate", &RewardsPanel::rewardTemplate)
        .Field("contentRoot", &RewardsPanel::contentRoot)
        .Method("AddLootbox", [](RewardsPanel& self, LootBoxType boxType) { self.AddLootbox(boxType); })
        .Method("AddLootbox",
                [](RewardsPanel& self, RewardObject::LootBoxPtr box) { self.AddLootbox(std::move(box)); });
}

void RewardsPanel::AddLootbox(RewardObject::LootBoxPtr box)
{
    // The type is read before the box is moved into the view. A null box, or a view that could not
    // be made, ends the call with nothing attached.
    if (RewardObject* view = box ? AddLootbox(box->Type()) : nullptr)
    {
        view->AttachLootbox(std::move(box));
    }
}

RewardObject* RewardsPanel::AddLootbox(LootBoxType type)
{
    if (!IsValid())
    {
        return nullptr;
    }
    // The result is null as well when AddObject returns null or a view that is no RewardObject.
    return dynamic_cast<RewardObject*>(AddObject(std::make_shared<Types::RewardItemLootbox>(type, 1)));
}

RewardObjectAbstract* RewardsPanel::CreateOject(const Types::IRewardItem&)
{
    // The item is ignored, since one template serves every kind.
    return rewardTemplate->Instantiate(contentRoot).GetComponent<RewardObject>();
}

OrvelEngine::UI::ICurrencyUIHandlersManager* RewardsPanel::FindManager() const
{
    return Container::Get<ICurrencyUIHandlersManager>();
}

void TextRewardsPanel::Describe(Type<TextRewardsPanel>& type)
{
    type.Base<RewardsPanel>();
}

void TextRewardsPanel::AddReward(const OrvelEngine::Types::RewardAbstract& reward)
{
    if (!IsValid())
    {
        return;
    }
    // More than one item is reported but not refused: the loop below still offers each of them to
    // AddRewardItem.
    if (reward.Items().size() > 1)
    {
        ConsoleLogger(typeid(*this)).Error("Only single reward supported!");
    }
    for (const ItemPtr& item : reward.Items())
    {
        AddRewardItem(item);
    }
}

void TextRewardsPanel::AddRewardItem(ItemPtr item)
{
    // The null test has to come before CheckItem, which takes a reference. The item is moved away
    // last, after the check has read it.
    if (IsValid() && item && CheckItem(*item))
    {
        AddObject(std::move(item));
    }
}

bool TextRewardsPanel::CheckItem(const Types::IRewardItem& item) const
{
    if (item.ItemType() == Types::RewardItemType::Currency)
    {
        return true;
    }
    EngineLog.ErrorFormat("{0}: Unsupported reward type '{1}'!", SimpleClassName(typeid(*this)), item.ItemType());
    return false;
}

void TextRewardsPanel::AnimateCharging(Callback<void(bool)> onComplete)
{
    ConsoleLogger(typeid(*this)).Error("Unsupported method 'AnimateCharging'!");
    // The callback is still called, with false, so a caller that waits for the end is not left
    // hanging.
    onComplete(false);
}

} // namespace Game::UI
