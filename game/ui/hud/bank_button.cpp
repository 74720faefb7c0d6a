/*
 * Ties a HUD button to the shop. The bank is looked up once on creation: without one the button's
 * node is switched off and gets no listener, and with one each click opens a product group that
 * depends on the current scene.
 */
#include "game/ui/hud/bank_button.h"

#include "engine/core/container.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/economy/bank_manager.h"
#include "game/economy/constants.h"
#include "platform/types/type.h"

namespace Game::UI
{

void BankButton::Describe(Type<BankButton>& type)
{
    type.Base<Component>().Field("button", &BankButton::button);
}

void BankButton::OnCreate()
{
    auto* bank = Container::TryGet<Bank::IBankManager>();
    if (!bank)
    {
        button->GetNode().SetActive(false);
        return;
    }
    button->OnClick.AddListener(bank, [bank] {
        using Bank::ProductGroups::ProductGroupType;
        // The scene is read at the click, not at creation.
        const bool onBoard = Container::Get<IScenesManager>()->CurSceneName() == Constants::MergeGameSceneName;
        bank->OpenShop(onBoard ? ProductGroupType::MergeGameItemsShop : ProductGroupType::Diamonds);
    });
}

} // namespace Game::UI
