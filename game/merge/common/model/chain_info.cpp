/*
 * Holds what a board knows about its item chains and derives locale and image keys from each
 * chain's resource name. The Describe methods register this for scripts. ChainsInfoMap takes
 * shared ownership of a chain once Add accepts it, and TryGetInfo then lends the chain out by
 * name, for instance to the board's hint search, which compares levels with MaxLevel.
 */
#include "game/merge/common/model/chain_info.h"

#include "engine/core/logger.h"
#include "game/economy/currency.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{

void BaseChainInfo::Describe(Type<BaseChainInfo>& type)
{
    using Self = BaseChainInfo;
    type.Constructor<std::string, int, std::string, ChainType>()
        .Property("ChainName", &Self::ChainName)
        .Property("MaxLevel", &Self::MaxLevel)
        .Property("LocaleResourceId", &Self::LocaleResourceId)
        .Property("ChainType", &Self::GetChainType)
        .Method("GetTitleLocaleKey", &Self::GetTitleLocaleKey)
        .Method("GetItemLocaleKey", &Self::GetItemLocaleKey)
        .Method("GetLargeImageResourceKey", &Self::GetLargeImageResourceKey)
        .Method("ValidateLevel", &Self::ValidateLevel);
}

// The resource name is put in upper case once, here, so "Flowers" and "flowers" lead to the same
// keys.
BaseChainInfo::BaseChainInfo(std::string chainName, int levels, std::string_view localeResGroup, ChainType type)
    : chainName(std::move(chainName)), maxLevel(levels), localeResourceId(Strings::ToUpper(localeResGroup)),
      chainType(type)
{
}

std::string BaseChainInfo::GetTitleLocaleKey() const
{
    return localeResourceId + "_TITLE";
}

std::string BaseChainInfo::GetItemLocaleKey(int level) const
{
    return Format("{0}_{1}", localeResourceId, level);
}

std::string BaseChainInfo::GetLargeImageResourceKey(int level) const
{
    // The stored name is in upper case and has to be lowered again. The level goes in as given,
    // without a check against maxLevel.
    return Format("{0}:{0}_{1}", Strings::ToLower(localeResourceId), level);
}

bool BaseChainInfo::ValidateLevel(int level) const
{
    if (level >= 1 && level <= maxLevel)
    {
        return true;
    }
    // typeid of *this yields the run-time class, so a currency chain is logged under its own class
    // name.
    EngineLog.ErrorFormat("{0}: {1}. Incorrect level {2} for board item {3}. Expected range 1..{4}",
                          SimpleClassName(typeid(*this)), "ValidateLevel", level, chainName, maxLevel);
    return false;
}

void CurrencyChainInfo::Describe(Type<CurrencyChainInfo>& type)
{
    type.Base<BaseChainInfo>().Constructor<std::string, int, std::string, ChainType, CurrencyType>().Property(
        "Currency", &CurrencyChainInfo::Currency);
}

CurrencyChainInfo::CurrencyChainInfo(std::string chainName, int levels, std::string_view localeResGroup, ChainType type,
                                     CurrencyType currency)
    : BaseChainInfo(std::move(chainName), levels, localeResGroup, type), currency(currency)
{
}

void ChainsInfoMap::Describe(Type<ChainsInfoMap>& type)
{
    type.Method("Add", &ChainsInfoMap::Add)
        .Method("TryGetInfo", &ChainsInfoMap::TryGetInfo)
        .Method("ContainsKey", &ChainsInfoMap::ContainsKey)
        .Property("Count", &ChainsInfoMap::Count);
}

void ChainsInfoMap::Add(const std::string& chainName, std::shared_ptr<BaseChainInfo> info)
{
    // A null chain is refused before emplace, and emplace leaves an existing entry as it was, so a
    // failed Add changes nothing in the map.
    if (!info || !chains.emplace(chainName, std::move(info)).second)
    {
        throw std::invalid_argument(Format("Chain \"{0}\" is null or has been added already", chainName));
    }
}

const BaseChainInfo* ChainsInfoMap::TryGetInfo(std::string_view chainName) const
{
    if (const auto* info = FindValue(chains, chainName))
    {
        // The pointer is only lent and must not be kept beyond the map's life.
        return info->get();
    }
    EngineLog.ErrorFormat("ChainsInfoMap: TryGetInfo. Chain \"{0}\" is not found", chainName);
    return nullptr;
}

} // namespace Game::MergeGames::Common
