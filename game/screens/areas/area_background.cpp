#include "game/screens/areas/area_background.h"

#include "engine/core/container.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "game/events/game_events_manager.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

namespace
{

std::optional<std::string> FindEventBackground(const std::string& backId)
{
    const auto* events = backId.empty() ? nullptr : Container::TryGet<GameEvents::IGameEventsManager>();
    const auto* backs = events ? dynamic_cast<GameEvents::IGameEventBacksInfo*>(events->CurrentEventInfo()) : nullptr;
    return backs ? backs->TryGetBackResourceKey(backId) : std::nullopt;
}

} // namespace

void AreaBackground::Describe(Type<AreaBackground>& type)
{
    type.Base<Component>()
        .Field("backImage", &AreaBackground::backImage)
        .Field("arFitter", &AreaBackground::arFitter)
        .Field("useBlur", &AreaBackground::useBlur)
        .Field("backColor", &AreaBackground::backColor)
        .Field("gameEventBackId", &AreaBackground::gameEventBackId);
}

void AreaBackground::OnCreate()
{
    auto* sprites = ResourceSystem::ResManagerProvider::Get<ResourceSystem::IGraphSpriteResource>();
    const std::optional<std::string> key = FindEventBackground(gameEventBackId);
    if (key && sprites->LoadResource(*key, this, false, false))
    {
        eventBackground.emplace(ResourceSystem::ResourceType::Sprite, *key, this);
        Show(sprites->GetResource(*key)->GetLoadedSprite());
    }
}

void AreaBackground::OnEnable()
{
    if (eventBackground)
    {
        return;
    }
    areaManager = Container::TryGet<IAreaManager>();
    if (areaManager)
    {
        areaManager->OnBackgroundChanged().AddListener(this, &AreaBackground::ShowCurrentBackground);
    }
    ShowCurrentBackground();
}

void AreaBackground::OnDisable()
{
    if (eventBackground)
    {
        return;
    }
    Show(nullptr);
    if (areaManager)
    {
        areaManager->OnBackgroundChanged().RemoveListener(this, &AreaBackground::ShowCurrentBackground);
    }
    areaManager = nullptr;
}

void AreaBackground::OnDestroy()
{
    if (eventBackground)
    {
        Show(nullptr);
        eventBackground->UnloadResource(false);
        eventBackground.reset();
    }
}

void AreaBackground::ShowCurrentBackground()
{
    if (!areaManager)
    {
        Show(nullptr);
        return;
    }
    const IAreaManager::SpritePtr blurred = useBlur ? areaManager->TryGetCurrentBlurBackground() : nullptr;
    Show(blurred ? blurred : areaManager->CurrentBackground());
}

void AreaBackground::Show(const IAreaManager::SpritePtr& sprite)
{
    if (!backImage)
    {
        return;
    }
    backImage->SetSprite(sprite);
    backImage->GetImage().SetColor(sprite ? backColor : Color::Black());
    if (sprite)
    {
        arFitter->SetAspectRatio(sprite->SizeOriginal.x / sprite->SizeOriginal.y);
    }
}

} // namespace Game::MergeGames::MergeGame
