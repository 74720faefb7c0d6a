#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace Game::Bank
{

class IBankManager;

/// Waits for the store before a window shows its prices: at once when the bank is ready, else after asking the bank
/// to start its store, whose failure the bank shows in its own window. A window owns one and stops it when it closes.
class StoreWait
{
public:
    /// Listens on behalf of `owner`. `onReady` runs once the store is ready, at once or later; never without a bank.
    /// True when it has run at once.
    bool Start(const Object* owner, IBankManager* bank, Callback<void()> onReady);
    /// Stops listening, if it still does.
    void Stop();

private:
    void OnStoreInitCompleted(bool initialized);

    Ref<IBankManager> bank;
    const Object* owner = nullptr;
    Callback<void()> onReady;
    bool waiting = false;
};

} // namespace Game::Bank
