/*
 * Runs the opening helper as a scene of its own: StartAnimation passes it a box and wraps the
 * caller's callbacks, so that the helper is cleaned up at the right moment. The bank flag is
 * cleared on each activation and raised by a message, so it speaks for the current showing.
 */
#include "game/screens/loot_boxes/loot_box_opening_scene.h"

#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "game/screens/loot_boxes/loot_box_opening_helper.h"
#include "platform/types/type.h"

namespace Game::Locations
{

void LootBoxOpeningScene::Describe(Type<LootBoxOpeningScene>& type)
{
    type.Base<LocationScene>()
        .Field("lootBoxOpeningHelper", &LootBoxOpeningScene::lootBoxOpeningHelper)
        .Property("FlagOpenBank", &LootBoxOpeningScene::FlagOpenBank)
        .Method("StartAnimation", &LootBoxOpeningScene::StartAnimation);
}

std::string LootBoxOpeningScene::GetLuaScriptPath() const
{
    return Utils::PathCombine(AppPaths::LuaScripts(), "global_scenes", SceneName() + ".lua");
}

void LootBoxOpeningScene::_onActivate()
{
    LocationScene::_onActivate();
    flagOpenBank = false;
}

void LootBoxOpeningScene::_onDeactivate()
{
    LocationScene::_onDeactivate();
    // An opening that was closed from outside must leave nothing behind for the next one.
    lootBoxOpeningHelper->FinishAnimation();
}

void LootBoxOpeningScene::OnMessage(const std::string& message, const std::optional<std::string>& value)
{
    if (message == "purchase")
    {
        flagOpenBank = true;
    }
    else
    {
        LocationScene::OnMessage(message, value);
    }
}

void LootBoxOpeningScene::StartAnimation(std::shared_ptr<Types::LootBoxes::ILootBox> lootBox,
                                         Callback<void(bool)> onAnimationComplete, Callback<void()> onClaim)
{
    // Stays empty when the caller gave no claim, which makes the helper hold back completion until
    // the press.
    Callback<void()> claim;
    if (onClaim)
    {
        claim = {this, [this, onClaim] {
                     // Cleaned up first, so that whatever onClaim starts finds the helper already
                     // reset.
                     lootBoxOpeningHelper->FinishAnimation();
                     onClaim();
                 }};
    }
    const auto complete = [this, onAnimationComplete, hasClaim = static_cast<bool>(onClaim)](bool forced) {
        // With a claim, completion comes while the content is still on show, so the cleanup is
        // left to the claim. A forced end is not cleaned up here either; _onDeactivate does that.
        if (!forced && !hasClaim)
        {
            lootBoxOpeningHelper->FinishAnimation();
        }
        onAnimationComplete(forced);
    };
    lootBoxOpeningHelper->DoAnimation(*lootBox, {this, complete}, claim);
}

} // namespace Game::Locations
