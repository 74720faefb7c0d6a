#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/text/maps.h"

#include <memory>
#include <string>
#include <string_view>

namespace Game
{
enum class CurrencyType;
}

namespace Game::MergeGames::Common
{

enum class ChainType
{
    Item = 0,
    /// Holds other items, and gives one out for each tap.
    Box = 1,
    /// Is collected for a currency by a tap.
    Currency = 2,
};

/// One chain of items, each level made by merging two of the level below. A board's settings script creates these.
class BaseChainInfo : public virtual Object
{
public:
    static void Describe(Type<BaseChainInfo>& type);

    BaseChainInfo(std::string chainName, int levels, std::string_view localeResGroup, ChainType type);

    const std::string& ChainName() const { return chainName; }
    int MaxLevel() const { return maxLevel; }
    /// In upper case.
    const std::string& LocaleResourceId() const { return localeResourceId; }
    ChainType GetChainType() const { return chainType; }

    /// "FLOWERS_TITLE"
    std::string GetTitleLocaleKey() const;
    /// "FLOWERS_3"
    std::string GetItemLocaleKey(int level) const;
    /// "flowers:flowers_3"
    std::string GetLargeImageResourceKey(int level) const;
    /// A level outside 1 to MaxLevel is logged.
    bool ValidateLevel(int level) const;

private:
    std::string chainName;
    int maxLevel;
    std::string localeResourceId;
    ChainType chainType;
};

class CurrencyChainInfo final : public BaseChainInfo
{
public:
    static void Describe(Type<CurrencyChainInfo>& type);

    CurrencyChainInfo(std::string chainName, int levels, std::string_view localeResGroup, ChainType type,
                      CurrencyType currency);

    /// What a tap on an item of the chain pays out.
    CurrencyType Currency() const { return currency; }

private:
    CurrencyType currency;
};

/// A board's chains by name, in the order in which they were added.
class ChainsInfoMap final : public virtual Object
{
public:
    static void Describe(Type<ChainsInfoMap>& type);

    /// Throws for a null chain and for a name that is taken.
    void Add(const std::string& chainName, std::shared_ptr<BaseChainInfo> info);
    /// Null, after an error line, for an unknown chain.
    const BaseChainInfo* TryGetInfo(std::string_view chainName) const;
    bool ContainsKey(std::string_view chainName) const { return chains.contains(chainName); }
    int Count() const { return static_cast<int>(chains.size()); }

    auto begin() const { return chains.begin(); }
    auto end() const { return chains.end(); }

private:
    OrderedMap<std::string, std::shared_ptr<BaseChainInfo>> chains;
};

} // namespace Game::MergeGames::Common
