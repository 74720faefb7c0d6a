#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace Game::Types::LootBoxes
{

/// Stored as its number.
enum class LootBoxType
{
    Undefined = 0,
    Cards1 = 1,
    Cards2 = 2,
    Cards4 = 3,
    Cards6 = 4,
    Reward1 = 11,
    Reward2 = 12,
    Reward3 = 13,
    Reward4 = 14,
    GiftReward = 15,
};

class LootBoxConstants
{
public:
    /// The name of the box's icon in reward views. A type without one of its own, as Cards1 is, logs an error and
    /// gives that of Undefined.
    static std::string GetInfo(LootBoxType type);

    static void Describe(Type<LootBoxConstants>& type);
};

} // namespace Game::Types::LootBoxes
