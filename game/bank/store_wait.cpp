/*
 * Waits for the bank's store on behalf of one listener and then reports once. `Start` answers at
 * once when the bank is ready and otherwise goes through `Ask`, which subscribes and starts the
 * store; `StartWithSpinner` adds the look of a price button around `Start`.
 */
#include "game/bank/store_wait.h"

#include "game/economy/bank_manager.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/ui/controls/button.h"

namespace Game::Bank
{

bool StoreWait::Start(const Object* listener, IBankManager* manager, Callback<void()> ready)
{
    if (manager && manager->Initialized())
    {
        ready();
        return true;
    }
    if (manager)
    {
        Ask(listener, manager, {listener, [this, ready = std::move(ready)](bool initialized) {
                                    if (!initialized)
                                    {
                                        // `bank` is still set here, because `Stop` clears the
                                        // waiting flag and leaves the pointer.
                                        bank->ShowInitErrorWindow();
                                        return;
                                    }
                                    ready();
                                }});
    }
    return false;
}

void StoreWait::StartWithSpinner(const Object* listener, IBankManager* manager, UI::ImageSpinner& spinner,
                                 Platform::Button& button, Callback<void()> showPrice)
{
    // The spinner and the button are the owner's own, and the callback goes with the owner.
    const Callback<void()> ready(listener, [&spinner, &button, showPrice = std::move(showPrice)] {
        spinner.Hide();
        button.GetNode().SetActive(true);
        showPrice();
    });
    if (!Start(listener, manager, ready))
    {
        button.GetNode().SetActive(false);
        spinner.Show();
    }
}

void StoreWait::Ask(const Object* listener, IBankManager* manager, Callback<void(bool)> done)
{
    // Must come before the new values are stored, since it unsubscribes the old owner from the old
    // bank.
    Stop();
    bank = manager;
    owner = listener;
    onDone = std::move(done);
    waiting = true;
    // Subscribed before `InitStore`, so an answer given inside that call is heard.
    bank->OnStoreInitCompleted.AddListener({owner, [this](bool initialized) { OnStoreInitCompleted(initialized); }});
    bank->InitStore();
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
    // The callback is taken out of the member before it runs, so it may call `Ask` again without
    // being overwritten.
    std::exchange(onDone, {})(initialized);
}

} // namespace Game::Bank
