#pragma once

#include "engine/ui/badges/badge.h"
#include "game/ui/vocabulary.h"

namespace Game::Collections
{

class ICollectionItem;

/// The "new" mark of a card view. It follows the stored badge of the card it is assigned; without a card, it shows what
/// it is told and stores nothing.
class ItemCardBadge : public UI::Badges::Badge
{
public:
    static void Describe(Type<ItemCardBadge>& type);

    virtual void AssignItem(const ICollectionItem* item);
    void SetVisibility(bool visible) { SetValue(visible ? 1 : 0); }
    void ClickOnPainting() { OnClick(); }

    /// Told whether the mark is lit.
    Callback<void(bool)> onStatusChanged;

protected:
    std::string CreateName() const override { return BadgeName(); }
    void RegisterClickable() override {}
    void RegisterInHandler() override;
    void OnStatusChanged() override;
};

} // namespace Game::Collections
