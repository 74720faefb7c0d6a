#pragma once

#include "game/economy/collection_interfaces.h"
#include "game/merge/collections/views/picture_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace Platform
{
class CanvasGroup;
}

namespace Game::Collections
{

class CollectionItemStarsHandler;
class ItemCardBadge;

/// One card: its picture, name, stars, duplicates and "new" mark. It must be awake before it is given a card.
class CollectionItemView final : public Component
{
public:
    enum class Mode
    {
        /// In a collection: a card that is not found yet has no picture, and the mark follows the stored badge.
        List = 0,
        Detail = 1,
        /// Out of a chest: without the duplicates.
        LootBox = 2,
    };

    static void Describe(Type<CollectionItemView>& type);

    ICollectionItem* Item() const { return item; }
    void SetItem(ICollectionItem& card, Mode viewMode);

    float Alpha() const;
    void SetAlpha(float value);
    void SetNew(bool isNew);
    void SetBackView();
    void SetFrontView();
    bool ShowsFront() const { return front; }

    Callback<void(CollectionItemView&)> onClick;

protected:
    void OnCreate() override;

private:
    void UpdateDups(bool badgeLit);

    Ref<CanvasGroup> canvasGroup;
    /// May be empty.
    Ref<Button> button;
    Ref<UI::OrvelImage> image;
    Ref<Node> frameNormal;
    Ref<Node> frameRestricted;
    Ref<CollectionItemStarsHandler> starsHandler;
    Ref<Text> text;
    Ref<Node> dupsPanel;
    Ref<Text> dupsText;
    Ref<ItemCardBadge> newBadge;
    std::vector<Ref<Node>> notShowOnBack;

    Ref<ICollectionItem> item;
    Mode mode = Mode::List;
    PictureLoader picture;
    /// Those of `notShowOnBack` that the back has hidden.
    std::vector<Ref<Node>> hiddenByBack;
    bool front = true;
};

} // namespace Game::Collections
