#pragma once

#include "engine/scenes/location/location_scene.h"
#include "game/economy/loot_box_manager.h"

#include <vector>

namespace OrvelEngine::UI
{
class OrvelImage;
class OrvelImageResLoader;
} // namespace OrvelEngine::UI

namespace Game::Locations
{

class LootBoxOpeningHelper;

/// The full-screen close-up in which the loot box manager opens its boxes, one after another. While it is hidden it
/// lets go of the pictures that its `art` loader holds, the chests and the backdrop, and decodes them again over frames
/// before the next opening.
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
    RoutineHandle DecodeArt() override;

protected:
    void _onActivate() override;
    void _onDeactivate() override;

private:
    /// Shows the pictures again, decoding at once what is not decoded yet.
    void HoldArt();
    void LetArtGo();

    Ref<LootBoxOpeningHelper> lootBoxOpeningHelper;
    Ref<OrvelEngine::UI::OrvelImageResLoader> art;
    bool flagOpenBank = false;
    bool artHeld = true;
    /// The images that showed a picture let go of, to be shown again.
    std::vector<Ref<OrvelEngine::UI::OrvelImage>> emptied;
};

} // namespace Game::Locations
