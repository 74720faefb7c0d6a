/*
 * Presents a gift in one of two states, claimable or expired, and lists its reward in both. The
 * texts are chosen first, then the reward is added, and only then is the layout rebuilt and the
 * scroll position set.
 */
#include "game/screens/rewards/win_deeplink_reward.h"

#include "engine/persistence/locale/locale_manager.h"
#include "game/store/gift.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/layout.h"

namespace Game::Windows
{

void WinDeeplinkReward::Describe(Type<WinDeeplinkReward>& type)
{
    type.Base<WindowAbstract>()
        .Field("rewardsPanel", &WinDeeplinkReward::rewardsPanel)
        .Field("scrollRect", &WinDeeplinkReward::scrollRect)
        .Field("infoText", &WinDeeplinkReward::infoText);
    // The title is required because the expired branch uses it without a null check.
    References::Required(type, {"titleText"});
}

void WinDeeplinkReward::Initialize(const WindowArgs& args)
{
    // The gift must be given and not null: it is used at once, without a test.
    const Ref gift = args[0].Get<Marketing::Gift*>();
    if (gift->IsValid())
    {
        SetTitleText(Locale()->GetString("REWARD_OK"));
        infoText->SetText(LocaleManager::Instance()->GetString("common", "REWARD_CAPTION"));
        SetButtonText(btnOk, Locale()->GetString("BTN_CLAIM"));
    }
    else
    {
        infoText->SetText(Locale()->GetString("REWARD_EXPIRED"));
        titleText->GetNode().SetActive(false);
    }
    // Independent of the validity above, so an expired gift still shows what it held; a gift
    // without a reward leaves the panel as it is.
    if (const auto reward = gift->Reward())
    {
        rewardsPanel->AddReward(*reward);
    }
    // A scroll position only means something once the list has its length.
    Layout::RebuildNow(GetRectTransform());
    scrollRect->SetNormalizedPosition({});
}

} // namespace Game::Windows
