#pragma once

#include "engine/resources/graphics/image_load_helper.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"

#include <optional>

namespace Game::Collections
{

/// Shows single sprites on an image, and keeps the last one loaded for as long as it lives.
class PictureLoader
{
public:
    void Show(UI::OrvelImage& image, const std::string& resKey)
    {
        if (!helper)
        {
            helper.emplace(&image);
        }
        if (helper->Load(resKey))
        {
            image.SetSprite(resKey, "", ResourceSystem::ResourceType::Sprite);
        }
        else
        {
            image.ResetSprite();
        }
    }

private:
    std::optional<ResourceSystem::ImageLoadHelper> helper;
};

} // namespace Game::Collections
