/*
 * Shows a spinner from initialization until the window closes, under an optional title.
 */
#include "game/ui/dialogs/win_waiting.h"

#include "game/ui/widgets/image_spinner.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void WinWaiting::Describe(Type<WinWaiting>& type)
{
    type.Base<WindowAbstract>().Field("spinner", &WinWaiting::spinner);
    References::Required(type, {"titleText"});
}

void WinWaiting::Initialize(const WindowArgs& args)
{
    // Without arguments the title text is left as it is.
    if (!args.empty())
    {
        SetTitleText(args[0].ToString());
    }
    spinner->Show();
}

void WinWaiting::OnClose(bool forced)
{
    // The spinner is hidden before the base class handles the closing.
    spinner->Hide();
    WindowAbstract::OnClose(forced);
}

} // namespace Game::Windows
