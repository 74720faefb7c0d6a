/*
 * Keeps the privacy answer as two integers in the settings: the dialog's OK handler writes them,
 * and the two getters read them afresh on each call.
 */
#include "game/app/game_consent.h"

#include "engine/core/container.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/app/win_consent.h"
#include "platform/os/settings.h"
#include "platform/routines/completion.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace Game
{
void GameConsent::Describe(Type<GameConsent>& type)
{
    type.StaticProperty("IsPrivacyShown", &IsPrivacyShown).StaticProperty("IsAdsIdAgree", &IsAdsIdAgree);
}

bool GameConsent::IsPrivacyShown()
{
    // Any stored value but 1 counts as unanswered.
    return Settings::GetInt(PrivacyShownKey) == 1;
}

bool GameConsent::IsAdsIdAgree()
{
    return Settings::GetInt(AdsIdAgreeKey, 1) == 1;
}

Routine<> GameConsent::ShowPrivacyDialog()
{
    auto* window = Container::Get<IWindowsManager>()->OpenWindow<Windows::WinConsent>();
    if (!window)
    {
        throw std::runtime_error("The consent window can't be opened");
    }
    const Completion<> answered;
    // The handler holds its own copy of the completion, which wakes the routine waiting below.
    window->onOkButton = {window, [window, answered] {
                              Settings::SetInt(AdsIdAgreeKey, window->AdsIdAgree() ? 1 : 0);
                              Settings::SetInt(PrivacyShownKey, 1);
                              // Flushed before the completion, so the waiting caller goes on only
                              // after both values are written out.
                              Settings::Flush();
                              window->Close();
                              answered.Complete();
                          }};
    co_await answered;
}
} // namespace Game
