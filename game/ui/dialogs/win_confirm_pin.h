#pragma once

#include "game/ui/dialogs/dialogs.h"

namespace Game::Windows
{

/// Guards something that cannot be undone: OK is enabled only while the field holds the random code that the message
/// shows. Arguments: title, message with "{0}" for the code, OK caption, Cancel caption.
class WinConfirmPin : public WinInputText
{
public:
    static void Describe(Type<WinConfirmPin>& type);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    std::string pin;
};

} // namespace Game::Windows
