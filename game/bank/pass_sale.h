#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace Game::Bank
{

class IBankManager;

/// Whether the bank sells the golden pass: a run of it has started and is not paid. False without a bank.
bool PassOnSale(const IBankManager* bank);

/// Follows the golden pass for a window that sells it. A purchase of the pass that the store completes while the
/// window is open, such as a pending one, takes the pass off sale, and the window's buttons would sell it again. Its
/// owner holds one and stops it when it closes.
class PassSaleWatch
{
public:
    /// Listens on behalf of `owner`; `onGone` runs after each purchase that leaves the pass off sale.
    void Start(const Object* owner, IBankManager* bank, Callback<void()> onGone);
    /// Stops listening, if it still does.
    void Stop();

private:
    Ref<IBankManager> bank;
    const Object* owner = nullptr;
};

} // namespace Game::Bank
