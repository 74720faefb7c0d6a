#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"

#include <optional>

namespace Game::Locations
{

/// The chest of one loot box type, closed and open.
class LootBoxOpeningItem final : public Component
{
public:
    static void Describe(Type<LootBoxOpeningItem>& type);

    /// Remembers the closed chest's place and the shadow's colour as they are laid out.
    void Initialize(const RectTransform& canvas);
    void SetVisible(bool visible);
    void SetOpenedChestVisible(bool visible);
    /// Hides the chest at the start of its drop. Without a name, an image keeps its sprite.
    void PrepareAnimation(const std::optional<std::string>& closedSprite,
                          const std::optional<std::string>& openedSprite);

    RectTransform& ChestClosedRt() const { return chestClosedImage->GetImage().GetRectTransform(); }
    Vector2 ChestDropStartPos() const { return dropStart; }
    Vector2 ChestDropEndPos() const { return dropEnd; }
    Image& ChestShadow() const { return *chestShadow; }
    float ShadowDefAlfa() const { return shadowColor.a; }
    /// Where rewards and cards fly out from, in the space of a node.
    Vector2 ItemsStartIn(const Node& space) const;

private:
    Ref<Node> closedRoot;
    Ref<Node> openedRoot;
    Ref<UI::OrvelImage> chestClosedImage;
    Ref<UI::OrvelImage> chestOpenedImage;
    std::vector<Ref<Node>> chestOpened;
    Ref<Image> chestShadow;
    Ref<Node> itemsStartPos;

    Vector2 dropStart;
    Vector2 dropEnd;
    Color shadowColor;
};

} // namespace Game::Locations
