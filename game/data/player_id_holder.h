#pragma once

#include "engine/core/player_id_holder.h"

#include <string>

namespace Game::Helpers
{
/// Draws the player's id at the first start and keeps it in the settings store.
class PlayerIdHolder final : public IPlayerIdHolder
{
public:
    static constexpr const char* PlayerIdPrefsKey = "PlayerIdHolder.Id";

    PlayerIdHolder();

    const std::string& Id() const override { return id; }

private:
    std::string id;
};
} // namespace Game::Helpers
