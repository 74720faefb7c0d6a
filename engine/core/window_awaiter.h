#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/completion.h"

namespace OrvelEngine::Awaiters
{

/// `co_await WindowAwaiter(*window)` goes on when the window has closed. It wraps the window's `onClosed` callback:
/// one set earlier still runs first, but it must not be replaced during the wait.
template <class Window>
Completion<> WindowAwaiter(Window& window)
{
    Completion<> closed;
    window.onClosed = [windowOnClose = window.onClosed, closed] {
        windowOnClose();
        closed.Complete();
    };
    return closed;
}

} // namespace OrvelEngine::Awaiters
