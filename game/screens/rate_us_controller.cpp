/*
 * Reads the rating prompt's settings from the remote configuration, judges whether the prompt may
 * appear, and runs the store's review flow as a routine. `Show` refuses or starts that routine,
 * which asks the store for a review, launches it, and reports the outcome through the callback.
 * Two flags hold the state: one is stored for good after a completed flow, the other lives in
 * memory and blocks a second flow while one runs.
 */
#include "game/screens/rate_us_controller.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/routine_starter.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/transaction_scope.h"
#include "game/data/game_remote_config.h"
#include "game/economy/player_game.h"
#include "platform/json/json_mapper.h"
#include "platform/services/in_app_review.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace Game::RemoteConfig::Models
{
const RateUsRemoteConfig RateUsRemoteConfig::Default{.CanShow = 1, .StartLevel = 7, .Diamonds = 20};

std::string RateUsRemoteConfig::ToJson() const
{
    return ToJsonText(*this);
}

void RateUsRemoteConfig::MapJson(JsonMapper& json)
{
    json.Member("show", CanShow).Member("start_level", StartLevel).Member("diamonds", Diamonds);
}
} // namespace Game::RemoteConfig::Models

namespace Game::Helpers
{
using RemoteConfig::Models::RateUsRemoteConfig;

namespace
{
const ConsoleLogger Logger("RateUsController");

constexpr const char* ShownFlagKey = "rate_us_shown_flag";

// Turns any text into usable settings. Blank, "null" or unreadable text gives the defaults as a
// whole, whereas a negative reward replaces only that member: show 1, level 5, diamonds -3 becomes
// 1, 5, 20. A reward of 0 is kept.
RateUsRemoteConfig ParseSettings(const std::string& json)
{
    if (Strings::IsBlank(json) || Strings::Trim(json) == "null")
    {
        Logger.ErrorFormat("{0} is null after deserialize! JSON: '{1}'", "_model", json);
        return RateUsRemoteConfig::Default;
    }
    const auto read = FromJsonText<RateUsRemoteConfig>(json);
    if (!read)
    {
        Logger.Error(read.Error());
        return RateUsRemoteConfig::Default;
    }
    RateUsRemoteConfig model = *read;
    if (model.Diamonds < 0)
    {
        // The thanks are added to the player's diamonds: a negative one would take them away.
        Logger.ErrorFormat("A reward of {0} diamonds can't be given, the default one stands", model.Diamonds);
        model.Diamonds = RateUsRemoteConfig::Default.Diamonds;
    }
    return model;
}
} // namespace

void IRateUsController::Describe(Type<IRateUsController>& type)
{
    type.Property("RateUsShown", &IRateUsController::RateUsShown)
        .Property("CanShowRateUs", &IRateUsController::CanShowRateUs)
        .Property("RewardDiamondsCount", &IRateUsController::RewardDiamondsCount)
        .Method("Show", &IRateUsController::Show);
}

// The stored flag is read once, here; later checks use the copy in memory. Listening alone would
// leave `model` at zeros, and the prompt disabled, until the next configuration arrives, so the
// current one is read at once.
RateUsController::RateUsController(std::shared_ptr<IReviewClient> reviewClient)
    : reviewClient(std::move(reviewClient)), rateUsShown(DataAccess::Instance()->GlobalValueGetAs<bool>(ShownFlagKey))
{
    Container::Get<IGameRemoteConfig>()->OnActivateNewConfig().AddListener(this, &RateUsController::RefreshSettings);
    RefreshSettings();
}

void RateUsController::RefreshSettings()
{
    model = ParseSettings(Container::Get<IGameRemoteConfig>()->GetStringValue("rate_us_config"));
}

// The start level itself counts: with 7 set, a player at level 7 may be asked and one at level 6
// may not. The store isn't considered here, so `HasStore` has to be asked separately.
bool RateUsController::CanShowRateUs() const
{
    const IPlayerGame* player = Container::TryGet<IPlayerGame>();
    return !rateUsShown && !showInProgress && model.CanShow == 1 && player && player->Level() >= model.StartLevel;
}

bool RateUsController::HasStore() const
{
    return reviewClient->HasStore();
}

void RateUsController::Show(Callback<void(bool)> onFinishResult)
{
    if (!CanShowRateUs())
    {
        Logger.Warning("Show. Can't show Rate us dialog");
        onFinishResult(false);
        return;
    }
    // Set before the routine starts, so that a further `Show` is refused from the first moment on.
    showInProgress = true;
    RoutineStarter::StartRoutine(LaunchReviewFlow(std::move(onFinishResult)));
}

Routine<> RateUsController::LaunchReviewFlow(Callback<void(bool)> onFinishResult)
{
    // A caller given here pays the thanks when it hears of the flow.
    const bool callerWaits = static_cast<bool>(onFinishResult);
    const ReviewRequest request = co_await reviewClient->RequestReviewFlow();
    if (request.error != ReviewErrorCode::NoError)
    {
        Logger.ErrorFormat("{0}. RequestReviewFlow error: {1}", "LaunchReviewFlow", EnumName(request.error));
    }
    else if (const ReviewErrorCode error = co_await reviewClient->LaunchReviewFlow(request.reviewInfo);
             error != ReviewErrorCode::NoError)
    {
        Logger.ErrorFormat("{0}. LaunchReviewFlow error: {1}", "LaunchReviewFlow", EnumName(error));
    }
    else if (callerWaits && !onFinishResult)
    {
        // Remembered, the flow would never be offered again, and its thanks never paid.
        Logger.Warning("LaunchReviewFlow. Its caller is gone, so the review is offered again");
    }
    else
    {
        rateUsShown = true;
    }
    // Cleared after failures too: with `rateUsShown` still false, the player can be asked again in
    // this session.
    showInProgress = false;

    // The caller pays the reward, which is saved together with the flag or not at all.
    const TransactionScope transaction;
    if (rateUsShown)
    {
        DataAccess::Instance()->GlobalValueSet(ShownFlagKey, true);
    }
    // Called while the transaction is still open, so a reward has to be written inside the
    // callback itself; one granted later would be saved apart from the flag.
    onFinishResult(rateUsShown);
}
} // namespace Game::Helpers
