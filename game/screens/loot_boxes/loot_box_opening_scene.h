#pragma once

#include "engine/scenes/location/location_scene.h"
#include "game/economy/loot_box_manager.h"

namespace Game::Locations
{

class LootBoxOpeningHelper;

/// The full-screen close-up in which the loot box manager opens its boxes, one after another.
class LootBoxOpeningScene final : public LocationScene, public Types::LootBoxes::ILootBoxOpeningScene
{
public:
    using LocationScene::SceneName;

    static void Describe(Type<LootBoxOpeningScene>& type);

    std::string GetLuaScriptPath() const override;
    /// The message "purchase" sets `FlagOpenBank`; all others go to the script.
    void OnMessage(const std::string& message, const std::optional<std::string>& value) override;

    /// Without `onClaim`, `onAnimationComplete` waits for the press of the button.
    void StartAnimation(std::shared_ptr<Types::LootBoxes::ILootBox> lootBox,
                        Callback<void(bool forced)> onAnimationComplete, Callback<void()> onClaim) override;
    bool FlagOpenBank() const override { return flagOpenBank; }

protected:
    void _onActivate() override;
    void _onDeactivate() override;

private:
    Ref<LootBoxOpeningHelper> lootBoxOpeningHelper;
    bool flagOpenBank = false;
};

} // namespace Game::Locations
