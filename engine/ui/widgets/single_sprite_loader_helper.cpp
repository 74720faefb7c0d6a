/*
 * Ties one sprite resource to the life of a component. Load registers the component as the
 * sprite's recipient and points the OrvelImage at the same key; Unload, which the destructor also
 * runs, gives the resource back under that recipient. ResetImage touches only the image and leaves
 * the resource held.
 */
#include "engine/ui/widgets/single_sprite_loader_helper.h"

#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/ui/widgets/orvel_image.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

using namespace ResourceSystem;

void SingleSpriteLoaderHelper::Describe(Type<SingleSpriteLoaderHelper>& type)
{
    using Helper = SingleSpriteLoaderHelper;
    type.Base<Component>()
        .Field("_groupName", &Helper::groupName)
        .Field("_spriteName", &Helper::spriteName)
        .Property("GroupName", &Helper::GroupName)
        .Property("SpriteName", &Helper::SpriteName)
        .Method("Load", &Helper::Load)
        .Method("Unload", &Helper::Unload)
        .Method("ResetImage", &Helper::ResetImage);
}

SingleSpriteLoaderHelper::~SingleSpriteLoaderHelper()
{
    Unload();
}

void SingleSpriteLoaderHelper::Load()
{
    if (groupName.empty() || spriteName.empty())
    {
        return;
    }
    recipient = this;
    auto* manager = ResManagerProvider::GetManager<IGraphSpriteResManager>();
    // A repeated Load with the same names finds its own hold and does not load a second time.
    if (!manager->HasResource(Key(), recipient))
    {
        manager->LoadResource(Key(), recipient);
    }
    GetNode().GetOrAddComponent<OrvelImage>().SetSprite(Key(), {}, ResourceType::Sprite, true);
}

void SingleSpriteLoaderHelper::Unload()
{
    // Clearing the recipient first makes a second call do nothing, as when the destructor follows
    // an explicit Unload.
    if (const Recipient holder = std::exchange(recipient, {}))
    {
        auto* manager = ResManagerProvider::GetManager<IGraphSpriteResManager>();
        if (manager->HasResource(Key(), holder))
        {
            manager->UnLoadResource(Key(), holder, false, false);
        }
    }
}

void SingleSpriteLoaderHelper::ResetImage()
{
    if (auto* image = GetComponent<OrvelImage>())
    {
        image->ResetSprite();
        image->SetGroupName({});
    }
}

} // namespace OrvelEngine::UI
