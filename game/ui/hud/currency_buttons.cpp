/*
 * Puts currency amounts on buttons in two ways. CurrencyButton keeps the amount in a panel of its
 * own beside the caption: its SetValue overloads narrow a reward down to a currency and an amount,
 * set the icon, and end in the plain overload, which shows or hides the panel. CurrencyTextButton
 * has no panel and formats icon name and amount into the caption itself.
 */
#include "game/ui/hud/currency_buttons.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/economy/reward.h"
#include "platform/types/type.h"

namespace Game::UI
{

void CurrencyButton::Describe(Type<CurrencyButton>& type)
{
    using Self = CurrencyButton;
    // SetValue is overloaded, so each variant is registered through a lambda that picks one
    // signature.
    type.Base<OrvelTextButton>()
        .Field("valuePanel", &Self::valuePanel)
        .Field("valueText", &Self::valueText)
        .Field("iconImage", &Self::iconImage)
        .Field("valuePrefix", &Self::valuePrefix)
        .Method("DisplayValue", &Self::DisplayValue)
        .Method("SetValue", [](Self& self, int value, CurrencyType currency) { self.SetValue(value, currency); })
        .Method("SetValue", [](Self& self, int value) { self.SetValue(value); })
        .Method("SetValue", [](Self& self, const Types::Reward& reward) { self.SetValue(reward); })
        .Method("SetParams", &Self::SetParams);
}

void CurrencyButton::OnCreate()
{
    OrvelTextButton::OnCreate();
    // A value set before creation has already filled displayValue and must stay visible. Only an
    // untouched button starts with its panel hidden.
    if (!displayValue)
    {
        DisplayValue(false);
    }
}

void CurrencyButton::DisplayValue(bool show)
{
    // An empty optional differs from both true and false, so the first call reaches the panel
    // whatever state it was in. Later calls with the same state do nothing.
    if (displayValue != show)
    {
        displayValue = show;
        valuePanel->SetActive(show);
    }
}

void CurrencyButton::SetValue(int value)
{
    // For 0 or less the panel is hidden and the text keeps its old figure, which shows again only
    // if DisplayValue(true) is called directly.
    DisplayValue(value > 0);
    if (value > 0 && valueText)
    {
        valueText->SetText(valuePrefix + Helpers::Tools::NumberToString(value));
    }
}

void CurrencyButton::SetValue(int value, CurrencyType currency)
{
    // An unknown currency leaves the previous icon in place, and the amount is still shown.
    if (const auto* info = FindValue(Constants::Currency(), currency))
    {
        iconImage->SetSprite(info->IconName, "common", ResourceSystem::ResourceType::UISprite);
    }
    SetValue(value);
}

void CurrencyButton::SetValue(const Types::Reward& reward)
{
    if (reward.Items().size() != 1)
    {
        EngineLog.ErrorFormat("{0}: Rewards count is {1}!", SimpleClassName(typeid(*this)), reward.Items().size());
    }
    else if (const auto* item = dynamic_cast<const Types::RewardItemCurrency*>(reward.Items().front().get()))
    {
        SetValue(item->Value(), item->CurrencyValue().Currency);
    }
    else
    {
        DisplayValue(false);
        EngineLog.ErrorFormat("{0}: Invalid reward: {1}", SimpleClassName(typeid(*this)), reward.ToString());
    }
}

void CurrencyButton::SetParams(const std::optional<std::string>& text, int value, CurrencyType currency)
{
    if (text)
    {
        SetText(*text);
    }
    SetValue(value, currency);
}

void CurrencyButton::DoStateTransition(SelectionState state, bool instant)
{
    OrvelTextButton::DoStateTransition(state, instant);
    // The amount follows the caption's state colours only if the button uses different ones.
    if (!valueText || !useDifferentTextColorsForStates)
    {
        return;
    }
    switch (state)
    {
    case SelectionState::Normal:
        valueText->SetColor(BaseTextColor());
        break;
    case SelectionState::Highlighted:
        valueText->SetColor(HighlightedTextColor());
        break;
    case SelectionState::Pressed:
        valueText->SetColor(PressedTextColor());
        break;
    case SelectionState::Disabled:
        valueText->SetColor(DisabledTextColor());
        break;
    // Selected keeps the colour of the state before it.
    case SelectionState::Selected:
        break;
    }
}

void CurrencyTextButton::Describe(Type<CurrencyTextButton>& type)
{
    using Self = CurrencyTextButton;
    type.Base<OrvelTextButton>()
        .Method("SetValue", [](Self& self, std::int64_t value, CurrencyType currency,
                               const std::string& formatTemplate) { self.SetValue(value, currency, formatTemplate); })
        .Method("SetValue",
                [](Self& self, std::int64_t value, CurrencyType currency) { self.SetValue(value, currency); });
}

void CurrencyTextButton::SetValue(std::int64_t value, CurrencyType currency)
{
    // The template is fetched on first use and then kept in the button.
    if (templateText.empty())
    {
        templateText = LocaleManager::Instance()->GetString("common", "CURRENCY_BUTTON");
    }
    SetValue(value, currency, templateText);
}

void CurrencyTextButton::SetValue(std::int64_t value, CurrencyType currency, const std::string& formatTemplate)
{
    const auto* info = FindValue(Constants::Currency(), currency);
    // On this path the caption keeps its previous text.
    if (!info || info->IconName.empty())
    {
        EngineLog.ErrorFormat("{0}: {1} Currency type {2} is not supported", "CurrencyTextButton", "SetValue",
                              currency);
        return;
    }
    SetText(Format(formatTemplate, info->IconName, Helpers::Tools::NumberToString(value)));
}

} // namespace Game::UI
