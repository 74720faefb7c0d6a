#pragma once

#include "engine/scenes/location/location_scene.h"
#include "platform/ui/controls/button.h"

namespace Game::Collections
{

class CollectionIcon;
class CollectionsScrollHandler;

/// The screen that lists the card collections. Its button for buying chests shows only while there is a shop.
class CollectionsScene final : public LocationScene
{
public:
    static void Describe(Type<CollectionsScene>& type);

    std::string GetLuaScriptPath() const override;

protected:
    void _onInit() override;
    void _onActivate() override;
    void _onDeactivate() override;
    void _onFocus() override;
    void _onFocusLost() override;

private:
    void OnCollectionClick(CollectionIcon& icon);

    Ref<CollectionsScrollHandler> scrollHandler;
    Ref<Button> btnAddLootbox;
    bool needsRefresh = false;
};

} // namespace Game::Collections
