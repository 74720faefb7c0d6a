// The scene's side of the bubbles: the tick and the info panel's buttons, which `BoardBubbles` serves.

#include "engine/core/container.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/store/game_ad_manager.h"

namespace Game::MergeGames::Common
{

void MergeGameAbstract::UpdateItem(UiBoardItemAbstract& item, std::int64_t curTime)
{
    bubbles.Tick(item, curTime);
}

bool MergeGameAbstract::IsRewardedVideoOffered()
{
    return Container::TryGet<Ads::IGameAdManager>() != nullptr;
}

void MergeGameAbstract::RemoveBubbleByDiamonds(int price, const std::string& source, Callback<void()> onSuccess)
{
    const auto pay = [&](Callback<void(bool)> onComplete) {
        currencyHelper->Pay(CurrencyType::Diamonds, price, std::move(onComplete), false, source);
    };
    bubbles.Open({this, pay}, std::move(onSuccess));
}

void MergeGameAbstract::RemoveBubbleByAds(const std::string& source, Callback<void()> onSuccess)
{
    auto* gameAdManager = Container::TryGet<Ads::IGameAdManager>();
    if (!gameAdManager)
    {
        return;
    }
    const auto watch = [&](Callback<void(bool)> onComplete) {
        gameAdManager->ShowRewardedVideoAd(source, std::move(onComplete));
    };
    bubbles.Open({this, watch}, std::move(onSuccess));
}

} // namespace Game::MergeGames::Common
