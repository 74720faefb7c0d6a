#pragma once

#include "game/ui/dialogs/dialogs.h"
#include "platform/ui/events/handlers.h"

namespace OrvelEngine::UI
{
class OrvelToggle;
}

namespace Game::Windows
{
/// Asks for the privacy consent. A link in its message names the key of its strings that holds the address. Until
/// the terms and the privacy policy both have an address, it shows a plain notice instead.
class WinConsent final : public Win1BtnDlg, public IPointerClickHandler
{
public:
    static void Describe(Type<WinConsent>& type);

    bool AdsIdAgree() const;

    void OnPointerClick(PointerEvent& event) override;
    /// The back key must not give consent.
    void CloseByHotKey() override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<OrvelEngine::UI::OrvelToggle> adsIdToggle;
};
} // namespace Game::Windows
