/*
 * Implements the merging rules that rewards rely on, and the shared parts of currency and infinite
 * energy items. GetSum goes through Equals before it calls a derived class's Sum.
 */
#include "engine/economy/reward_item.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"

#include <limits>

namespace OrvelEngine::Types
{

bool RewardItemAbstract::Equals(const RewardItemAbstract& other) const
{
    // The class test must come first, because CheckEquality overrides may downcast `other` without
    // a check of their own.
    return typeid(*this) == typeid(other) && CheckEquality(other);
}

std::shared_ptr<RewardItemAbstract> RewardItemAbstract::GetSum(const RewardItemAbstract& other) const
{
    std::shared_ptr<RewardItemAbstract> sum = Equals(other) ? Sum(other) : nullptr;
    if (!sum)
    {
        EngineLog.ErrorFormat("{0}.GetSum: Impossible to sum ({1}) and ({2})", SimpleClassName(typeid(*this)),
                              ToString(), other.ToString());
    }
    return sum;
}

int RewardItemAbstract::AddAmounts(int left, int right)
{
    using Limits = std::numeric_limits<int>;
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 +
    // 1 stays 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{left} + right, Limits::min(), Limits::max()));
}

std::string RewardItemCurrencyAbstract::GetValidationError() const
{
    return "Invalid currency: " + ToString();
}

Json RewardItemCurrencyAbstract::GetJsonForAnalytics() const
{
    return Json::object({{Type().ToString(), Value()}});
}

bool RewardItemCurrencyAbstract::CheckEquality(const RewardItemAbstract& other) const
{
    // Amounts are left out on purpose of the comparison: 100 and 50 of one currency are alike.
    return Type() == static_cast<const RewardItemCurrencyAbstract&>(other).Type();
}

RewardItemInfEnergyAbstract::RewardItemInfEnergyAbstract(int seconds) : time(seconds)
{
    // Validate reads `time`, which the initializer list has set by now; it is final, so this call
    // in a constructor already reaches the definitive check.
    valid = Validate();
}

std::string RewardItemInfEnergyAbstract::GetValidationError() const
{
    return Format("Invalid duration: {0}", time);
}

void RewardItemInfEnergyAbstract::MapMembers(JsonMapper& json)
{
    json.Member("Time", time, JsonWrite::Always);
}

} // namespace OrvelEngine::Types
