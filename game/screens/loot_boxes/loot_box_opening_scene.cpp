#include "game/screens/loot_boxes/loot_box_opening_scene.h"

#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "game/screens/loot_boxes/loot_box_opening_helper.h"
#include "platform/types/type.h"

#include <utility>

namespace Game::Locations
{

void LootBoxOpeningScene::Describe(Type<LootBoxOpeningScene>& type)
{
    type.Base<LocationScene>()
        .Field("lootBoxOpeningHelper", &LootBoxOpeningScene::lootBoxOpeningHelper)
        .Field("art", &LootBoxOpeningScene::art)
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
    HoldArt();
}

void LootBoxOpeningScene::_onDeactivate()
{
    LocationScene::_onDeactivate();
    // An opening that was closed from outside must leave nothing behind for the next one.
    lootBoxOpeningHelper->FinishAnimation();
    LetArtGo();
}

RoutineHandle LootBoxOpeningScene::DecodeArt()
{
    if (artHeld || !art)
    {
        return {};
    }
    artHeld = true;
    return art->LoadResourcesOverFrames();
}

void LootBoxOpeningScene::HoldArt()
{
    if (!art)
    {
        return;
    }
    if (!artHeld)
    {
        artHeld = true;
        art->LoadResources();
    }
    // A load over frames that has not ended is finished as its pictures are asked for.
    for (const Ref<OrvelEngine::UI::OrvelImage>& image : std::exchange(emptied, {}))
    {
        if (image)
        {
            image->ApplySprite(false);
        }
    }
}

void LootBoxOpeningScene::LetArtGo()
{
    if (!artHeld || !art)
    {
        return;
    }
    artHeld = false;
    art->UnloadResources();
    // An image keeps its picture, and with it the whole atlas, until it is told to show nothing. A picture that another
    // holder keeps loaded, as the collections screen does its cards' art, stays on show.
    for (OrvelEngine::UI::OrvelImage* image : GetNode().GetComponentsInChildren<OrvelEngine::UI::OrvelImage>(true))
    {
        const auto& loaded = image->GetLoadedSprite();
        if (loaded && !loaded->Sprite)
        {
            image->ApplyDefaultSprite();
            emptied.emplace_back(image);
        }
    }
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
    Callback<void()> claim;
    if (onClaim)
    {
        claim = {this, [this, onClaim] {
                     lootBoxOpeningHelper->FinishAnimation();
                     onClaim();
                 }};
    }
    const auto complete = [this, onAnimationComplete, hasClaim = static_cast<bool>(onClaim)](bool forced) {
        if (!forced && !hasClaim)
        {
            lootBoxOpeningHelper->FinishAnimation();
        }
        onAnimationComplete(forced);
    };
    lootBoxOpeningHelper->DoAnimation(*lootBox, {this, complete}, claim);
}

} // namespace Game::Locations
