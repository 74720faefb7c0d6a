/*
 * Shows one card in a list, in detail or out of a chest. `SetItem` fills all the parts, and the
 * badge calls `UpdateDups` whenever its status changes, so the mark and the duplicates are not
 * shown together. Turning the card to its back hides a set of parts and remembers which of them
 * were on.
 */
#include "game/merge/collections/views/collection_item_view.h"

#include "engine/persistence/locale/locale_manager.h"
#include "game/merge/collections/views/collection_item_stars_handler.h"
#include "game/merge/collections/views/item_card_badge.h"
#include "platform/text/format.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"

#include <utility>

namespace Game::Collections
{

void CollectionItemView::Describe(Type<CollectionItemView>& type)
{
    using Self = CollectionItemView;
    type.Base<Component>()
        .Field("canvasGroup", &Self::canvasGroup)
        .Field("button", &Self::button)
        .Field("image", &Self::image)
        .Field("frameNormal", &Self::frameNormal)
        .Field("frameRestricted", &Self::frameRestricted)
        .Field("starsHandler", &Self::starsHandler)
        .Field("text", &Self::text)
        .Field("dupsPanel", &Self::dupsPanel)
        .Field("dupsText", &Self::dupsText)
        .Field("newBadge", &Self::newBadge)
        .Field("notShowOnBack", &Self::notShowOnBack)
        .Property("Item", &Self::Item)
        .Property("Alpha", &Self::Alpha, &Self::SetAlpha)
        .Property("ShowsFront", &Self::ShowsFront)
        .Method("SetItem", &Self::SetItem)
        .Method("SetNew", &Self::SetNew)
        .Method("SetBackView", &Self::SetBackView)
        .Method("SetFrontView", &Self::SetFrontView);
    References::Optional(type, {"button"});
}

void CollectionItemView::OnCreate()
{
    if (button)
    {
        button->OnClick.AddListener(this, [this] { onClick(*this); });
    }
    newBadge->onStatusChanged = {this, &CollectionItemView::UpdateDups};
}

void CollectionItemView::SetItem(ICollectionItem& card, Mode viewMode)
{
    // Card and mode are stored first, because `UpdateDups` reads both and the badge can call it
    // once it gets its card.
    item = &card;
    mode = viewMode;
    frameNormal->SetActive(!card.Restricted());
    frameRestricted->SetActive(card.Restricted());

    // In a list, a card not found yet has neither picture nor full stars. The other modes always
    // show both.
    const bool revealed = mode != Mode::List || card.Opened();
    image->GetNode().SetActive(revealed);
    if (revealed)
    {
        picture.Show(*image, card.ImageResKey());
    }

    // Outside the list the badge gets no card, so the mark does not follow a stored status there;
    // `SetNew` can set it by hand.
    newBadge->AssignItem(mode == Mode::List ? &card : nullptr);
    starsHandler->SetObjCount(card.Stars());
    starsHandler->SetNormalizedValue(revealed ? 1 : 0);
    UpdateDups(newBadge->GetValue() > 0);
    text->SetText(card.Caption());
}

// The badge may report before a card is set, hence the test of `item`. A card owned 3 times has 2
// duplicates and shows them, unless it came out of a chest or its badge is lit.
void CollectionItemView::UpdateDups(bool badgeLit)
{
    const bool shown = item && mode != Mode::LootBox && item->DupsQuantity() > 0 && !badgeLit;
    dupsPanel->SetActive(shown);
    if (shown)
    {
        dupsText->SetText(Format(LocaleManager::Instance()->GetString("common", "COL_ITEM_DUP_TMPLT"),
                                 std::to_string(item->DupsQuantity())));
    }
}

float CollectionItemView::Alpha() const
{
    return canvasGroup->Alpha();
}

void CollectionItemView::SetAlpha(float value)
{
    canvasGroup->SetAlpha(value);
}

void CollectionItemView::SetNew(bool isNew)
{
    newBadge->SetVisibility(isNew);
}

void CollectionItemView::SetBackView()
{
    front = false;
    for (const Ref<Node>& part : notShowOnBack)
    {
        // Parts that are off already are not remembered, so turning back does not light a panel
        // that was meant to be hidden. For the same reason a second call adds nothing twice.
        if (part->ActiveSelf())
        {
            hiddenByBack.push_back(part);
            part->SetActive(false);
        }
    }
}

void CollectionItemView::SetFrontView()
{
    front = true;
    // Taking the list empties it, so another call without a back view between them switches
    // nothing on.
    for (const Ref<Node>& part : std::exchange(hiddenByBack, {}))
    {
        part->SetActive(true);
    }
}

} // namespace Game::Collections
