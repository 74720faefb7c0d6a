#pragma once

#include "engine/online/leaderboard_models.h"
#include "engine/ui/widgets/optimized_scroll_view.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/text/text.h"

#include <cstdint>
#include <string>

namespace Game::UI::StarsLeadboard
{

/// One row of the stars leaderboard: place or medal, name, level and stars, the player's own row highlighted.
class StarsLeaderboardItem final : public UiComponent
{
public:
    using Record = OrvelEngine::Services::Leaderboard::Models::LeaderboardRecord;

    static void Describe(Type<StarsLeaderboardItem>& type);

    RectTransform& Rt() { return GetRectTransform(); }
    /// Shows or hides the content; the row itself stays.
    void SetVisible(bool visible);
    void SetRaycast(bool raycast);
    void FillAnim(int rank);
    void Setup(const Record& record, const std::string& defaultName);

    int Rank() const { return rank; }
    /// The level that the record's attributes give: their key "l", or 1.
    static int LevelFromAttributes(const std::string& attributes);
    /// The whole part of a score from the service, held to what a whole number can show; a score that is not a
    /// number counts as 0.
    static std::int64_t WholeScore(double score);
    /// Tells apart the players who kept the default name: the same number for the same id, whatever its case.
    static int DefaultNameSuffix(const std::string& playerId);

private:
    Ref<Node> content;
    Ref<Text> rankText;
    Ref<Text> playerName;
    Ref<Text> score;
    Ref<Text> level;
    Ref<Graphic> raycastBlocker;
    Ref<Node> curPlayerFill;
    Ref<OrvelEngine::UI::OrvelImage> rankImage;
    int rank = 0;
};

/// The recycling list of those rows.
class StarsLeadboardScrollView final : public OrvelEngine::UI::DelegatedScrollView<StarsLeaderboardItem>
{
public:
    static void Describe(Type<StarsLeadboardScrollView>& type);

    /// The list index of the first row in use.
    int FirstIndex() const { return queueFirstIndex; }
    /// The normalised position (1 the top) that puts the row of `index` in the middle, as far as the ends allow.
    float GetCenteredPositionByIndex(int index);
};

} // namespace Game::UI::StarsLeadboard
