/*
 * Loads the player's id from the settings or, when none is stored, generates and saves a new GUID,
 * then logs the id.
 */
#include "game/data/player_id_holder.h"

#include "engine/core/logger.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"

namespace Game::Helpers
{
PlayerIdHolder::PlayerIdHolder() : id(Settings::GetString(PlayerIdPrefsKey))
{
    if (id.empty())
    {
        id = Random::NewGuid();
        Settings::SetString(PlayerIdPrefsKey, id);
        Settings::Flush();
    }
    EngineLog.Info("Player ID: " + id);
}
} // namespace Game::Helpers
