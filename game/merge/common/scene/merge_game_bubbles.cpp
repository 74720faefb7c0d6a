// The scene's side of the bubbles: the tick and the info panel's buttons, which `BoardBubbles` serves.

#include "engine/core/container.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/base_board_abstract.h"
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

void MergeGameAbstract::RemoveBubbleByDiamonds()
{
    drag.Cancel(true);
    // The panel goes on showing a dropped item until it has landed, in the view that carried it.
    const bool onBoard = InfoItem() && InfoItem() != drag.View();
    const CellAbstract* cell = onBoard ? board->TryGetCell(InfoItem()) : nullptr;
    if (!cell)
    {
        return;
    }
    if (MakeMove(BoardMove::OpeningBubble(cell->Index())) == MoveCheck::CannotPay &&
        InfoItem()->GetBubbleType() == BubbleType::UnlockByDiamonds)
    {
        Helpers::OpenShopOrRefuse(CurrencyType::Diamonds);
    }
}

void MergeGameAbstract::RemoveBubbleByAds(const std::string& source)
{
    auto* gameAdManager = Container::TryGet<Ads::IGameAdManager>();
    if (!gameAdManager)
    {
        return;
    }
    const auto watch = [gameAdManager, source](Callback<void(bool)> onComplete) {
        gameAdManager->ShowRewardedVideoAd(source, std::move(onComplete));
    };
    bubbles.Watch({this, watch}, {this, [this](const CellAbstract& cell) {
                                      MakeMove(BoardMove::OpeningBubbleByVideo(cell.Index()));
                                  }});
}

} // namespace Game::MergeGames::Common
