#pragma once

#include "game/merge/common/model/base_resource_manager.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/objects/component.h"

#include <cstdint>

namespace Platform
{
class RectTransform;
}

namespace OrvelEngine::UI
{
class OrvelImage;
}

namespace Game::MergeGames::MergeGame
{
class IMergeGameResourceManager;
}

namespace Game::MergeGames::Common
{

/// Puts item and blocker sprites into images. A missing resource leaves the image as it was.
class UiHelper
{
public:
    using OrvelImage = OrvelEngine::UI::OrvelImage;

    /// A chain may be cut from one drawing, a grid of cells with level 1 at the top left. A sprite that knows its
    /// position there keeps its offset from the centre of its cell.
    static constexpr Vector2Int PsdItemsAreaSize{4, 4};
    /// The first cell, for sprites of one pixel per unit and for finer ones.
    static constexpr Rect CellRect1{184, 484, 100, 100};
    static constexpr Rect CellRect2{184.5f, 484, 99.5f, 99.5f};
    static constexpr Vector2 FitRect{100, 100};

    /// Sizes and places the image. With `scale`, a sprite larger than FitRect is shrunk to fit.
    static void SetupSprite(OrvelImage& image, const SpriteResource& resource, int level, bool scale);
    static void SetItemSprite(OrvelImage& image, const std::string& key, int level,
                              IMergeGameBaseResourceManager& resm);
    /// At the sprite's own size.
    static void SetItemBankIcon(OrvelImage& image, const std::string& key, IMergeGameBaseResourceManager& resm);
    /// Keeps the image's size.
    static void SetEmitterIconSprite(OrvelImage& image, const std::string& itemType,
                                     MergeGame::IMergeGameResourceManager& resm);
    static void SetBlockerView(OrvelImage& blockerImage, OrvelImage& numberImage, const BlockerInfo& blocker,
                               IMergeGameBaseResourceManager& resm);

    static Vector2 GetItemOffset(int level, Rect cellRect, const Rect& spriteRect);
    /// From 0xAARRGGBB.
    static Color ConvertAndroidColor(std::uint32_t argb);
    static Vector3 WorldCentre(const RectTransform& rect);

    /// A copy of the template's node as the last child of `parent`, as active as the template is.
    template <class T>
    static T& CreateElementFromTemplate(const T& elementTemplate, Node& parent)
    {
        return *elementTemplate.GetNode().Clone(&parent).template GetComponent<T>();
    }
};

} // namespace Game::MergeGames::Common
