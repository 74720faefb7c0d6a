/*
 * Builds a view for each reward item and later sends copies of the currency icons to their
 * counters. Items pass through AddRewardItem, which checks the templates, to AddObject, which
 * keeps only views that accepted their item. AnimateCharging hands the copies to the registry and
 * joins their callbacks into one; the views themselves stay until Clear.
 */
#include "engine/ui/hud/rewards_panel_abstract.h"

#include "engine/core/multiple_events_handler.h"
#include "engine/media/audio/sound_player.h"
#include "engine/ui/hud/currency_ui_handlers_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{
namespace
{

Node& CopyOfIconAlone(Node& icon)
{
    Node& copy = icon.Clone(&icon);
    copy.SetPosition(icon.Position());
    // Anything nested under the icon, such as a label, would otherwise fly along with it.
    for (Node* child : copy.Children())
    {
        child->Destroy();
    }
    return copy;
}

} // namespace

void RewardsPanelAbstract::Describe(Type<RewardsPanelAbstract>& type)
{
    type.Base<Component>()
        .Field("soundLanded", &RewardsPanelAbstract::soundLanded)
        .Property("Objects", &RewardsPanelAbstract::Objects)
        .Method("AddReward", &RewardsPanelAbstract::AddReward)
        .Method("AddRewardItem", &RewardsPanelAbstract::AddRewardItem)
        .Method("Clear", &RewardsPanelAbstract::Clear)
        .Method("AnimateCharging", &RewardsPanelAbstract::AnimateCharging);
}

void RewardsPanelAbstract::OnCreate()
{
    IsValid();
}

bool RewardsPanelAbstract::IsValid()
{
    if (!valid)
    {
        // The answer is cached, good or bad, so the error is logged once and templates assigned
        // later go unnoticed.
        valid = CheckTemplates();
        if (!*valid)
        {
            ConsoleLogger(typeid(*this)).Error("The view template is not assigned!");
        }
    }
    return *valid;
}

void RewardsPanelAbstract::AddReward(const Types::RewardAbstract& reward)
{
    for (const ItemPtr& item : reward.GetSortedItems())
    {
        AddRewardItem(item);
    }
}

void RewardsPanelAbstract::AddRewardItem(ItemPtr item)
{
    if (IsValid())
    {
        AddObject(std::move(item));
    }
}

RewardObjectAbstract* RewardsPanelAbstract::AddObject(ItemPtr item)
{
    RewardObjectAbstract* view = item ? CreateOject(*item) : nullptr;
    if (!view)
    {
        return nullptr;
    }
    if (!view->AssignRewardItem(std::move(item)))
    {
        // The view was created before its item could be tried, so a refusal has to remove it
        // again.
        view->GetNode().Destroy();
        return nullptr;
    }
    objList.emplace_back(view);
    return view;
}

void RewardsPanelAbstract::Clear()
{
    for (const auto& view : objList)
    {
        // A view may have been destroyed elsewhere while its reference was still in the list.
        if (view)
        {
            // Out of the layout at once, for views that are added in the same frame.
            view->GetNode().SetActive(false);
            view->GetNode().Destroy();
        }
    }
    objList.clear();
}

void RewardsPanelAbstract::AnimateCharging(Callback<void(bool)> onComplete)
{
    ICurrencyUIHandlersManager* manager = FindManager();
    const MultipleEventsHandler join([onComplete] { onComplete(false); });
    // The sound name is copied, so it can still play after the panel has gone. `forced` is true
    // when the icon was destroyed on the way, and then nothing sounds.
    Callback<void(bool)> playSound = [sound = soundLanded](bool forced) {
        if (!forced && !sound.empty())
        {
            Audio::SoundPlayer::PlayOnce(sound);
        }
    };
    // The registry may call back at once when it has nowhere to fly, so the join is held open
    // until End; otherwise it could finish before the later icons are added.
    join.Begin();
    for (const auto& view : objList)
    {
        const auto* currency =
            view ? dynamic_cast<const Types::RewardItemCurrencyAbstract*>(view->RewardItem().get()) : nullptr;
        // Other kinds of item have no counter to fly to and are passed over. If nothing is sent,
        // End alone completes the join.
        if (manager && currency && view->IconImage())
        {
            // All land together, so only the first one sounds.
            manager->AnimateCharging(CopyOfIconAlone(view->IconImage()->GetNode()), currency->Type(),
                                     join.AddEvent<bool>(std::exchange(playSound, nullptr)));
        }
    }
    join.End();
}

} // namespace OrvelEngine::UI
