/*
 * Fills and runs the consent dialog: Initialize turns the advertising switch off and chooses the
 * message, a tap on a link opens its address, and the owner reads the switch through AdsIdAgree.
 */
#include "game/app/win_consent.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/ui/widgets/orvel_toggle.h"
#include "platform/os/desktop.h"
#include "platform/types/type.h"
#include "platform/ui/events/pointer_event.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{
void WinConsent::Describe(Type<WinConsent>& type)
{
    type.Base<Win1BtnDlg>()
        .Field("adsIdToggle", &WinConsent::adsIdToggle)
        .Property("AdsIdAgree", &WinConsent::AdsIdAgree);
}

bool WinConsent::AdsIdAgree() const
{
    return adsIdToggle->IsOn();
}

void WinConsent::Initialize(const WindowArgs& args)
{
    // The advertising id is the player's to give: the switch waits for them to turn it on.
    adsIdToggle->SetIsOn(false);
    // A missing key and an empty string count alike, so one absent address is enough to keep the
    // plain notice.
    const auto hasAddress = [this](std::string_view key) { return !Locale()->TryGetString(key).value_or("").empty(); };
    if (hasAddress("TERMS_LINK") && hasAddress("POLICY_LINK"))
    {
        SetMessageText(Locale()->GetString("MESSAGE_WITH_LINKS"));
        SetOkText(Locale()->GetString("BTN_ACCEPT"));
    }
    Win1BtnDlg::Initialize(args);
}

void WinConsent::OnPointerClick(PointerEvent& event)
{
    const std::optional<std::string> linkId = msgText->FindLinkAt(event.position);
    if (!linkId)
    {
        return;
    }
    // The link's id is itself the key: a link named TERMS_LINK opens the string stored under
    // TERMS_LINK. An empty address opens nothing and is not logged.
    const std::optional<std::string> address = Locale()->TryGetString(*linkId);
    if (!address)
    {
        EngineLog.Error("WinConsent: Unknown key '" + *linkId + "'");
    }
    else if (!address->empty())
    {
        Desktop::OpenUrl(*address);
    }
}

void WinConsent::CloseByHotKey()
{
    // The base closes the dialog only if its back-click setting allows it.
    if (CloseOnBackClick())
    {
        Win1BtnDlg::CloseByHotKey();
    }
}
} // namespace Game::Windows
