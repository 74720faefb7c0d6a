#pragma once

#include "engine/ui/hud/multiple_objects_progress.h"
#include "game/ui/vocabulary.h"

namespace Game::Collections
{

/// The stars on a card. They are all full or all empty.
class CollectionItemStarsHandler final : public UI::MultipleLayoutsProgressAbstract
{
public:
    static void Describe(Type<CollectionItemStarsHandler>& type);

    int MaxObjCount() const override { return static_cast<int>(starsActive.size()); }

protected:
    void UpdateValue() override;
    void SetObjActive(int index, bool active) override;
    void SetObjValue(int index, float value) override;

private:
    /// Each has one node for each slot: the slot itself, its empty star and its full star.
    std::vector<Ref<Node>> starsObjects;
    std::vector<Ref<Node>> starsInactive;
    std::vector<Ref<Node>> starsActive;
};

} // namespace Game::Collections
