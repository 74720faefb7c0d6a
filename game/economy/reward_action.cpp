/*
 * Keeps a reward as JSON in a stored action, rebuilds it from that text and grants it on
 * completion.
 */
#include "game/economy/reward_action.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace Game
{

void RewardAction::Describe(Type<RewardAction>& type)
{
    type.Base<ActionBase>().Constructor<std::string, std::string>().Constructor<std::string, const Types::Reward&>();
}

// In the initialisers `reward` in brackets is the parameter, so the base gets its text before the
// member is set.
RewardAction::RewardAction(std::string tag, const Types::Reward& reward)
    : ActionBase(std::move(tag), ToJsonText(reward)), reward(reward)
{
}

RewardAction::RewardAction(std::string tag, const std::string& json) : ActionBase(std::move(tag), json)
{
    if (const auto read = FromJsonText<Types::Reward>(json))
    {
        reward = *read;
    }
    else
    {
        // The member stays empty, so Complete grants nothing and finishes with false, as it does
        // for an empty reward.
        ConsoleLogger("RewardAction").Error(read.Error());
    }
}

void RewardAction::Complete()
{
    // The grant and the end of the stored action are one write.
    const TransactionScope transaction;
    if (reward)
    {
        Ref(Container::Get<Helpers::ICurrencyHelper>())->Reward(*reward);
    }
    Finish(reward && !reward->IsEmpty());
}

} // namespace Game
