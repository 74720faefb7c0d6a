/*
 * Fills one row of the stars leaderboard from a record, and works out where to scroll the list so
 * that a given row sits in the middle. `Setup` sets the whole row, using the static helpers to
 * turn the service's score, player id and attributes into values fit to show. Those helpers accept
 * missing or malformed data and fall back to plain values, so one bad record does not stop the
 * list.
 */
#include "game/screens/leaderboard/stars_leaderboard_item.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "platform/json/json.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Game::UI::StarsLeadboard
{

namespace
{

const ConsoleLogger Logger("StarsLeaderboardItem");

constexpr int MedalPlaces = 3;
// Suffixes run from 0 to 998.
constexpr unsigned DefaultNameSpread = 999;

} // namespace

void StarsLeaderboardItem::Describe(Type<StarsLeaderboardItem>& type)
{
    // "rank" is the text on the row, while "Rank" below is the number itself; the names differ
    // only in case.
    type.Field("content", &StarsLeaderboardItem::content)
        .Field("rank", &StarsLeaderboardItem::rankText)
        .Field("playerName", &StarsLeaderboardItem::playerName)
        .Field("score", &StarsLeaderboardItem::score)
        .Field("level", &StarsLeaderboardItem::level)
        .Field("raycastBlocker", &StarsLeaderboardItem::raycastBlocker)
        .Field("curPlayerFill", &StarsLeaderboardItem::curPlayerFill)
        .Field("rankImage", &StarsLeaderboardItem::rankImage)
        .Property("Rank", &StarsLeaderboardItem::Rank);
}

void StarsLeaderboardItem::SetVisible(bool visible)
{
    content->SetActive(visible);
}

void StarsLeaderboardItem::SetRaycast(bool raycast)
{
    raycastBlocker->SetRaycastTarget(raycast);
}

void StarsLeaderboardItem::FillAnim(int value)
{
    // Changes only the text and leaves `rank` alone, so passing values can be shown without
    // altering the row's place.
    rankText->SetText(std::to_string(value));
}

std::int64_t StarsLeaderboardItem::WholeScore(double score)
{
    // The service may send a number beyond what a whole number holds, which a plain conversion turns into any value.
    constexpr double Limit = 9223372036854774784.0; // the largest double below 2^63
    // Clamping does not catch NaN, and converting it to an integer is undefined.
    if (std::isnan(score))
    {
        return 0;
    }
    // The fraction is cut toward zero: 12.9 gives 12 and -3.7 gives -3.
    return static_cast<std::int64_t>(std::trunc(std::clamp(score, -Limit, Limit)));
}

int StarsLeaderboardItem::DefaultNameSuffix(const std::string& playerId)
{
    // FNV-1a over the lower-cased id.
    std::uint32_t hash = 2166136261u;
    for (const char character : playerId)
    {
        // `tolower` is undefined for negative values, which a plain `char` can hold, hence the
        // cast. Ids that differ only in ASCII case get the same suffix.
        hash ^= static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(character)));
        hash *= 16777619u;
    }
    return static_cast<int>(hash % DefaultNameSpread);
}

// Reads the level from the integer member "l": {"l":12} gives 12. Empty text, broken JSON, a
// missing member, or a value such as "12" or 12.5 gives level 1.
int StarsLeaderboardItem::LevelFromAttributes(const std::string& attributes)
{
    if (attributes.empty())
    {
        return 1;
    }
    const Result<Json> parsed = ParseJson(attributes);
    if (!parsed || !parsed->is_object())
    {
        Logger.Error("The attributes are not a JSON object: " + (parsed ? attributes : parsed.Error()));
        return 1;
    }
    const Json* found = FindJsonMember(*parsed, "l");
    if (!found || !found->is_number_integer())
    {
        return 1;
    }
    // The level is a 32-bit number: one beyond it would be shown cut to its low bits.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : std::in_range<int>(found->get<std::int64_t>());
    if (!fits)
    {
        Logger.Error("The attributes hold a level beyond a 32-bit number");
        return 1;
    }
    return found->get<int>();
}

// Both states of each switch are set, so a row used before for another record keeps nothing of it.
void StarsLeaderboardItem::Setup(const Record& record, const std::string& defaultName)
{
    rank = record.Position;
    FillAnim(rank);
    score->SetText(Helpers::Tools::NumberToString(WholeScore(record.Score)));
    curPlayerFill->SetActive(record.IsPlayer);

    std::string name = record.Name.empty() ? defaultName : record.Name;
    if (record.IsPlayer)
    {
        const auto common = LocaleManager::Instance()->GetGroup("common", true);
        name = Format(common->GetString("LEADERBOARD_PLAYER_NAME"), name);
    }
    else if (name == defaultName && !record.PlayerId.empty())
    {
        // Tells apart players who have no name. It depends only on the id, so a player keeps the
        // same suffix each time; someone whose real name equals the default gets one too.
        name += " " + std::to_string(DefaultNameSuffix(record.PlayerId));
    }
    // Names come from other players: nothing in them may act as markup.
    playerName->SetUsesMarkup(false);
    playerName->SetText(name);

    // A rank of zero or below shows as a number, not as a medal.
    const bool medal = rank >= 1 && rank <= MedalPlaces;
    rankImage->GetNode().SetActive(medal);
    rankText->GetNode().SetActive(!medal);
    if (medal)
    {
        rankImage->SetSprite(Format("lb_place{0}_medal", rank));
    }
    level->SetText(std::to_string(LevelFromAttributes(record.Attributes)));
}

void StarsLeadboardScrollView::Describe(Type<StarsLeadboardScrollView>& type)
{
    type.Base<DelegatedScrollView>();
}

float StarsLeadboardScrollView::GetCenteredPositionByIndex(int index)
{
    // Refreshes the capacity that the lines below read.
    UpdateViewPortCapacity();
    // With 20 entries, 6 of them visible, index 10 leaves 7.5 rows above the view out of 14
    // hidden, so the position is about 0.46, where 1 is the top.
    const float above = std::max(static_cast<float>(index) - viewPortCapacity / 2 + 0.5f, 0.0f);
    const float hidden = static_cast<float>(ListSize()) - viewPortCapacity;
    // Also covers a list that fits the view, where `hidden` is zero or less and must not be
    // divided by.
    return above >= hidden ? 0 : 1 - above / hidden;
}

} // namespace Game::UI::StarsLeadboard
