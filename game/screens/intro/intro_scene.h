#pragma once

#include "engine/scenes/location/location_scene.h"

namespace Game::Locations
{

/// The video that opens the game for a new player, and that the options play again. Its script, ui/intro.lua, plays it
/// and leaves for the main screen at its end or when it is skipped.
class IntroScene final : public LocationScene
{
public:
    static void Describe(Type<IntroScene>& type);

    std::string GetLuaScriptPath() const override;
};

} // namespace Game::Locations
