#include "game/bank/store_wait.h"

#include "game/economy/bank_manager.h"

namespace Game::Bank
{

bool StoreWait::Start(const Object* listener, IBankManager* manager, Callback<void()> ready)
{
    bank = manager;
    owner = listener;
    onReady = std::move(ready);
    if (bank && bank->Initialized())
    {
        onReady();
        return true;
    }
    if (bank)
    {
        waiting = true;
        bank->OnStoreInitCompleted.AddListener(
            {owner, [this](bool initialized) { OnStoreInitCompleted(initialized); }});
        bank->InitStore();
    }
    return false;
}

void StoreWait::Stop()
{
    if (waiting && bank)
    {
        bank->OnStoreInitCompleted.RemoveListenersOf(owner);
    }
    waiting = false;
}

void StoreWait::OnStoreInitCompleted(bool initialized)
{
    Stop();
    if (!initialized)
    {
        bank->ShowInitErrorWindow();
        return;
    }
    onReady();
}

} // namespace Game::Bank
