#pragma once

#include "engine/ui/windows/window_abstract.h"

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Windows
{

/// A spinner that blocks the game until its opener closes it. Argument: title.
class WinWaiting : public WindowAbstract
{
public:
    static void Describe(Type<WinWaiting>& type);

    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<Game::UI::ImageSpinner> spinner;
};

} // namespace Game::Windows
