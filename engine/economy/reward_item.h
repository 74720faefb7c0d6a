#pragma once

#include "engine/economy/content_item.h"
#include "engine/economy/currencies.h"

namespace OrvelEngine::Types
{

/// One entry of a reward. Tell the kinds apart with dynamic_cast.
class RewardItemAbstract : public ContentItem
{
public:
    /// Whether the two are of one class and alike enough to be merged, whatever their amounts.
    bool Equals(const RewardItemAbstract& other) const;
    /// A new item that stands for both; null, after an error line, when they cannot be merged.
    std::shared_ptr<RewardItemAbstract> GetSum(const RewardItemAbstract& other) const;

protected:
    /// In both, `other` is of this item's class.
    virtual bool CheckEquality(const RewardItemAbstract& other) const = 0;
    virtual std::shared_ptr<RewardItemAbstract> Sum(const RewardItemAbstract& other) const = 0;

    /// Stops at the largest amount.
    static int AddAmounts(int left, int right);
};

using IRewardItem = RewardItemAbstract;

/// An amount of a currency.
class RewardItemCurrencyAbstract : public RewardItemAbstract
{
public:
    virtual Currencies::CurrencyId Type() const = 0;
    virtual int Value() const = 0;

    std::string GetValidationError() const override;
    Json GetJsonForAnalytics() const override;

protected:
    bool CheckEquality(const RewardItemAbstract& other) const override;
};

/// Seconds of infinite energy.
class RewardItemInfEnergyAbstract : public RewardItemAbstract
{
public:
    int Time() const { return time; }
    std::string GetValidationError() const override;

protected:
    explicit RewardItemInfEnergyAbstract(int seconds);

    void MapMembers(JsonMapper& json) override;
    bool Validate() const final { return time > 0; }
    bool CheckEquality(const RewardItemAbstract&) const override { return true; }

private:
    int time;
};

} // namespace OrvelEngine::Types
