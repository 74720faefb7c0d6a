/*
 * Runs the scene that lists the collections and opens WinCollection for a tapped one. The list
 * itself is the scroll handler's work: it is set up in _onInit, switched on and off with the
 * scene, and refreshed when focus returns. needsRefresh carries the loss of focus over to the next
 * _onFocus.
 */
#include "game/screens/collections/collections_scene.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/bank_manager.h"
#include "game/merge/collections/views/collections_scroll_handler.h"
#include "game/screens/collections/collection_windows.h"

#include <utility>

namespace Game::Collections
{

namespace
{

// Does nothing without a bank; _onActivate hides the button in that case.
void OpenChestShop()
{
    if (auto* bank = Container::TryGet<Bank::IBankManager>())
    {
        bank->OpenShop(Bank::ProductGroups::ProductGroupType::LootBoxes);
    }
}

} // namespace

void CollectionsScene::Describe(Type<CollectionsScene>& type)
{
    type.Base<LocationScene>()
        .Field("scrollHandler", &CollectionsScene::scrollHandler)
        .Field("btnAddLootbox", &CollectionsScene::btnAddLootbox);
}

// A scene named "Cards" would get "ui/Cards.lua" below the Lua script folder.
std::string CollectionsScene::GetLuaScriptPath() const
{
    return Utils::PathCombine(AppPaths::LuaScripts(), "ui", SceneName() + ".lua");
}

void CollectionsScene::_onInit()
{
    LocationScene::_onInit();
    scrollHandler->Init(Locale(), {this, &CollectionsScene::OnCollectionClick});
    btnAddLootbox->OnClick.AddListener(this, OpenChestShop);
}

void CollectionsScene::_onActivate()
{
    LocationScene::_onActivate();
    btnAddLootbox->GetNode().SetActive(Container::TryGet<Bank::IBankManager>() != nullptr);
    scrollHandler->Activate();
}

// Undoes _onActivate in reverse, so the list stops before the base scene does.
void CollectionsScene::_onDeactivate()
{
    scrollHandler->Deactivate();
    LocationScene::_onDeactivate();
}

void CollectionsScene::_onFocus()
{
    LocationScene::_onFocus();
    // The first focus skips the update, since the flag starts false. The exchange also clears it,
    // so each loss of focus leads to one refresh at most.
    if (std::exchange(needsRefresh, false))
    {
        scrollHandler->UpdateInfo();
    }
}

void CollectionsScene::_onFocusLost()
{
    LocationScene::_onFocusLost();
    needsRefresh = true;
}

void CollectionsScene::OnCollectionClick(CollectionIcon& icon)
{
    if (icon.Collection() && icon.Collection()->Unlocked())
    {
        Container::Get<IWindowsManager>()->OpenWindow<Windows::WinCollection>({icon.Collection()});
    }
}

} // namespace Game::Collections
