#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace Platform
{
class Button;
}

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Bank
{

class IBankManager;

/// Waits for the store before a window shows its prices, or before a purchase starts: at once when the bank is ready,
/// else after asking the bank to start its store. Its owner holds one and stops it when it closes.
class StoreWait
{
public:
    /// Listens on behalf of `owner`. `onReady` runs once the store is ready, at once or later; never without a bank.
    /// A store that fails to start is told in the bank's own window. True when `onReady` has run at once.
    bool Start(const Object* owner, IBankManager* bank, Callback<void()> onReady);
    /// As `Start`, for a window with its price on a button: meanwhile the button is hidden and `spinner` turns; once
    /// the store is ready the spinner stops, the button is back and `showPrice` puts the price on it.
    void StartWithSpinner(const Object* owner, IBankManager* bank, Game::UI::ImageSpinner& spinner,
                          Platform::Button& button, Callback<void()> showPrice);
    /// Asks the bank to start its store even when it is ready, which also has it check the purchases it holds back;
    /// `onDone` learns whether the store is ready, at once or later, and tells a failure itself. `bank` is not null.
    void Ask(const Object* owner, IBankManager* bank, Callback<void(bool)> onDone);
    /// Stops listening, if it still does.
    void Stop();

private:
    void OnStoreInitCompleted(bool initialized);

    Ref<IBankManager> bank;
    const Object* owner = nullptr;
    Callback<void(bool)> onDone;
    bool waiting = false;
};

} // namespace Game::Bank
