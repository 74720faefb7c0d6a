#include "game/ui/stand_ins/test_advert_card.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/objects/scene.h"
#include "platform/services/ad_sdk.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

#include <cmath>
#include <vector>

namespace Game::UI
{

void TestAdvertCard::Describe(Type<TestAdvertCard>& type)
{
    type.Base<Component>()
        .Field("card", &TestAdvertCard::card)
        .Field("titleText", &TestAdvertCard::titleText)
        .Field("countdownText", &TestAdvertCard::countdownText)
        .Field("btnClose", &TestAdvertCard::btnClose)
        .Method("Close", &TestAdvertCard::Close)
        .Property("IsShown", &TestAdvertCard::IsShown)
        .Property("SecondsLeft", &TestAdvertCard::SecondsLeft);
}

void TestAdvertCard::UseAsPresenter()
{
    Platform::DesktopAdSdk::SetPresenter([](double seconds, Callback<void()> closed) {
        // The card of the windows' scene, looked up at each show, since the scene comes and goes with restarts.
        if (const std::vector<TestAdvertCard*> cards = Scenes::FindComponents<TestAdvertCard>(true); !cards.empty())
        {
            cards.front()->Show(seconds, std::move(closed));
        }
        else
        {
            // Nothing to see means nothing to wait for.
            closed();
        }
    });
}

void TestAdvertCard::OnCreate()
{
    btnClose->OnClick.AddListener(this, &TestAdvertCard::Close);
    card->SetActive(false);
}

void TestAdvertCard::OnDestroy()
{
    if (shown)
    {
        Close();
    }
}

void TestAdvertCard::Show(double countdownSeconds, Callback<void()> closed)
{
    onClosed = std::move(closed);
    endsAt = Clock::RealSeconds() + countdownSeconds;
    shownSeconds = -1;
    if (!shown)
    {
        shown = true;
        // The game has switched its controls off for the ad; the card takes the pointer, and a tap on it is no tap
        // outside a window.
        AppGlobal::UserControlsPushState();
        AppGlobal::SetUserControlsUIEnabled(true);
        if (auto* windows =
                dynamic_cast<Windows::IWindowsManagerInternal*>(Container::TryGet<Windows::IWindowsManager>()))
        {
            windows->DisableBackClicks(true);
        }
    }
    // In the language of the moment, which the player may have changed since the card was made.
    titleText->SetText(LocaleManager::Instance()->GetString("common", "TEST_ADVERT"));
    card->SetActive(true);
    UpdateCountdown();
}

void TestAdvertCard::Close()
{
    if (!shown)
    {
        return;
    }
    shown = false;
    card->SetActive(false);
    if (auto* windows = dynamic_cast<Windows::IWindowsManagerInternal*>(Container::TryGet<Windows::IWindowsManager>()))
    {
        windows->DisableBackClicks(false);
    }
    AppGlobal::UserControlsPopState();
    std::exchange(onClosed, {})();
}

bool TestAdvertCard::IsShown() const
{
    return shown;
}

int TestAdvertCard::SecondsLeft() const
{
    return std::max(0, static_cast<int>(std::ceil(endsAt - Clock::RealSeconds())));
}

void TestAdvertCard::OnUpdate()
{
    if (shown)
    {
        UpdateCountdown();
    }
}

void TestAdvertCard::UpdateCountdown()
{
    const int left = SecondsLeft();
    if (left == shownSeconds)
    {
        return;
    }
    shownSeconds = left;
    const LocaleManager& strings = *LocaleManager::Instance();
    countdownText->SetText(left > 0 ? Format(strings.GetString("common", "TEST_ADVERT_COUNTDOWN"), left)
                                    : strings.GetString("common", "TEST_ADVERT_DONE"));
}

} // namespace Game::UI
