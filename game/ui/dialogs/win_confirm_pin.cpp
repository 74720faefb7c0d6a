/*
 * Asks the player to type a random number before OK can be used. Initialize disables OK, draws the
 * number, writes it into the message and installs a check that compares the typed text with it.
 */
#include "game/ui/dialogs/win_confirm_pin.h"

#include "engine/core/logger.h"
#include "platform/os/random.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Game::Windows
{

namespace
{

constexpr int LowestPin = 1000;
constexpr int HighestPin = 9999;

} // namespace

void WinConfirmPin::Describe(Type<WinConfirmPin>& type)
{
    type.Base<WinInputText>();
    References::Required(type, {"titleText"});
}

void WinConfirmPin::Initialize(const WindowArgs& args)
{
    WinInputText::Initialize({});
    btnOk->SetInteractable(false);
    // Title and message are both required. With fewer arguments OK stays disabled and no
    // validation is installed.
    if (args.size() < 2)
    {
        EngineLog.ErrorFormat("{0}: Incorrect initialization!", Name());
        return;
    }

    pin = std::to_string(Random::Range(LowestPin, HighestPin + 1));
    SetTitleText(args[0].ToString());
    SetMessageText(Format(args[1].ToString(), pin));
    if (args.size() > 2)
    {
        SetOkText(args[2].ToString());
    }
    if (args.size() > 3)
    {
        SetCancelText(args[3].ToString());
    }
    // The check reads the member when it runs, and the text must match it exactly.
    SetOkValidation({this, [this](const std::string& text) { return text == pin; }});
    ActivateInputField();
}

} // namespace Game::Windows
