/*
 * Connects the engine's currency counters to the game's player, registry and number format.
 * CurrencyUIHandlerAbstract supplies these three to the counters derived from it, which add their
 * currency and what a tap does: bank currencies open the shop and stars open a leaderboard.
 * SpinsPanel has no action of its own, but switches a whole panel on and off as the number of
 * spins changes.
 */
#include "game/ui/hud/currency_counters.h"

#include "engine/core/container.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/bank_manager.h"
#include "game/economy/player_game.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game::UI
{
namespace
{

constexpr const char* StarsWindow = "WinStarsLeaderboard";
// With 1 spin the panel is off, with 2 it is on.
constexpr std::int64_t FewestSpinsShown = 2;

} // namespace

void CurrencyUIHandlerAbstract::Describe(Type<CurrencyUIHandlerAbstract>& type)
{
    type.Base<OrvelEngine::UI::CurrencyUIHandlerAbstract>();
}

IPlayer* CurrencyUIHandlerAbstract::FindPlayer() const
{
    return Container::Get<IPlayerGame>();
}

OrvelEngine::UI::ICurrencyUIHandlersManager* CurrencyUIHandlerAbstract::FindManager() const
{
    return Container::TryGet<ICurrencyUIHandlersManager>();
}

std::string CurrencyUIHandlerAbstract::FormatValue(std::int64_t value) const
{
    return Helpers::Tools::NumberToString(value);
}

void BankCurrencyInfo::OnCreate()
{
    CurrencyUIHandlerAbstract::OnCreate();
    // Only the button goes; the counter itself stays and still shows its amount.
    if (btnAction && !Container::TryGet<Bank::IBankManager>())
    {
        btnAction->GetNode().SetActive(false);
    }
}

void BankCurrencyInfo::OnClickButton()
{
    if (auto* bank = Container::Get<Bank::IBankManager>())
    {
        // The counter's own currency selects what the shop opens at, so GoldInfo asks for Gold and
        // DiamondsInfo for Diamonds.
        bank->OpenShop(GetCurrencyType().As<CurrencyType>());
    }
}

void CurrencyUIHandlerEmpty::Describe(Type<CurrencyUIHandlerEmpty>& type)
{
    type.Base<CurrencyUIHandlerAbstract>().Field("currencyType", &CurrencyUIHandlerEmpty::currencyType);
}

void GoldInfo::Describe(Type<GoldInfo>& type)
{
    // BankCurrencyInfo has no Describe of its own, so its subclasses are registered directly under
    // CurrencyUIHandlerAbstract.
    type.Base<CurrencyUIHandlerAbstract>();
}

void DiamondsInfo::Describe(Type<DiamondsInfo>& type)
{
    type.Base<CurrencyUIHandlerAbstract>();
}

void StarsInfo::Describe(Type<StarsInfo>& type)
{
    type.Base<CurrencyUIHandlerAbstract>();
}

void StarsInfo::OnCreate()
{
    CurrencyUIHandlerAbstract::OnCreate();
    // The leaderboard needs the backend, which an offline game does not have.
    if (btnAction && (!TypeRegistry::Find(StarsWindow) || !Container::TryGet<Services::ILeaderboardService>()))
    {
        // Unlike a bank button without a bank, this one stays visible and merely stops reacting.
        btnAction->SetInteractable(false);
    }
}

void StarsInfo::OnClickButton()
{
    Container::Get<IWindowsManager>()->OpenWindow(StarsWindow);
}

void SpinsPanel::Describe(Type<SpinsPanel>& type)
{
    type.Base<CurrencyUIHandlerAbstract>().Field("panelRoot", &SpinsPanel::panelRoot);
}

void SpinsPanel::OnCreate()
{
    CurrencyUIHandlerAbstract::OnCreate();
    infoTemplate = LocaleManager::Instance()->GetString("WinFortuneWheel", "SPINS_INFO");
    // This listener stays while the counter is off, which it is when it lies inside the hidden panel.
    Player().OnCurrencyChanged.AddListener(this, [this](CurrencyType currency, std::int64_t, std::int64_t value) {
        // The event reports changes of other currencies too, and those must not switch the panel.
        if (currency == CurrencyType::Spins)
        {
            UpdateValue(value);
        }
    });
}

void SpinsPanel::OnEnable()
{
    CurrencyUIHandlerAbstract::OnEnable();
    // Sets the panel from the current amount, without waiting for the next change.
    UpdateValue(GetValue());
}

std::string SpinsPanel::FormatValue(std::int64_t value) const
{
    // The base class turns the amount into digits first, and the localized template then wraps
    // them. The template has to be loaded by then, which OnCreate does.
    return Format(infoTemplate, CurrencyUIHandlerAbstract::FormatValue(value));
}

void SpinsPanel::UpdateValue(std::int64_t spins)
{
    panelRoot->SetActive(spins >= FewestSpinsShown);
}

} // namespace Game::UI
