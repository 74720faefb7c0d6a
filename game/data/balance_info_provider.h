#pragma once

#include "engine/core/events.h"

#include <string>
#include <vector>

namespace Game
{
/// What keeps a balance variant of its own.
enum class BalanceEntity
{
    MergeGame,
    MergeEvent,
};

enum class BalanceName
{
    A,
    B,
};

/// Says which variant of the balance each entity runs on. The remote configuration names the variant to be on, but an
/// entity only switches when it says that it can, so that a level never changes under the player.
class IBalanceInfoProvider : public virtual Object
{
public:
    static void Describe(Type<IBalanceInfoProvider>& type);

    virtual BalanceName GetBalanceName(BalanceEntity id) const = 0;
    /// Puts the entity on the current variant. True when that changed it.
    virtual bool SetActualBalanceName(BalanceEntity id) = 0;
    /// These two come from "merge_game/_balance_info.lua".
    virtual int BalanceVersion() const = 0;
    virtual int MergeGameLevelsCount() const = 0;
    /// One letter for each entity, such as "ab".
    virtual std::string GetBalanceNames() const = 0;

    using Object::ToString;
    static std::string ToString(BalanceName name) { return name == BalanceName::A ? "a" : "b"; }

    OrvelEvent<BalanceEntity, BalanceName> BalanceChanged;
};

class BalanceInfoProvider final : public IBalanceInfoProvider
{
public:
    /// The remote key, and the global value in which earlier versions kept a single variant.
    static constexpr const char* BalanceNameKey = "balance_name";

    /// Needs the database, the remote configuration and the script file system.
    BalanceInfoProvider();

    BalanceName GetBalanceName(BalanceEntity id) const override;
    bool SetActualBalanceName(BalanceEntity id) override;
    int BalanceVersion() const override { return balanceVersion; }
    int MergeGameLevelsCount() const override { return mergeGameLevelsCount; }
    std::string GetBalanceNames() const override;

private:
    void LoadBalances();
    void SaveBalances() const;
    void ReadSettings();

    const BalanceName currentBalance;
    /// By entity.
    std::vector<BalanceName> balances;
    int balanceVersion = 0;
    int mergeGameLevelsCount = 0;
};
} // namespace Game
