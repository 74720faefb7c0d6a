#pragma once

// What the panel under a board shows, read off its widgets the way a player sees them.

#include "engine/ui/widgets/orvel_text_button.h"
#include "game/merge/common/model/board_item.h"
#include "platform/objects/node.h"
#include "platform/ui/text/text.h"

#include <array>
#include <regex>
#include <string>

namespace Testing::Merge
{

/// The panel's buttons that show, in their order, each with its caption and, when it shows one, its price:
/// "Sell[Sell|5] OpenBubble[{time}|6]". A time in a caption reads "{time}", since the clock goes on while the panel is
/// being read.
inline std::string PanelButtons(const Platform::Node& scene)
{
    std::string shown;
    for (const char* name : {"ItemInfo", "Undo", "Sell", "OpenBubble", "OpenBubbleByVideo"})
    {
        const Platform::Node* button = scene.FindDescendant(name);
        if (!button || !button->ActiveInHierarchy())
        {
            continue;
        }
        shown += shown.empty() ? name : std::string(" ") + name;
        if (const auto* text = button->GetComponent<OrvelEngine::UI::OrvelTextButton>())
        {
            shown += "[" + text->GetText();
            const Platform::Node* price = button->FindDescendant("Price");
            if (price && price->ActiveInHierarchy())
            {
                shown += "|" + price->FindDescendant("Amount")->GetComponent<Platform::Text>()->GetText();
            }
            shown += "]";
        }
    }
    return std::regex_replace(shown, std::regex(R"(\d+:\d\d)"), "{time}");
}

/// What every board's panel offers for an item in a bubble that opens for 6 diamonds, whether or not the script lets
/// a video open a diamond bubble.
struct BubbleOffer
{
    Game::MergeGames::Common::BubbleType bubble;
    bool scriptAllowsVideo;
    const char* shown;
};
inline constexpr std::array<BubbleOffer, 4> BubbleOffers{{
    {Game::MergeGames::Common::BubbleType::UnlockByDiamonds, false, "ItemInfo OpenBubble[{time}|6]"},
    {Game::MergeGames::Common::BubbleType::UnlockByDiamonds, true,
     "ItemInfo OpenBubble[{time}|6] OpenBubbleByVideo[{time}]"},
    {Game::MergeGames::Common::BubbleType::UnlockByAds, false, "ItemInfo OpenBubbleByVideo[{time}]"},
    {Game::MergeGames::Common::BubbleType::UnlockByAds, true, "ItemInfo OpenBubbleByVideo[{time}]"},
}};
/// The script of a board whose diamond bubbles cost 6, and open for a video as the global `videos` says.
inline constexpr const char* BubbleOfferScript = R"(
    function extern_GetRemoveBubblePrice() return 6 end
    function extern_CanOpenBubbleByAds() return videos end)";

} // namespace Testing::Merge
