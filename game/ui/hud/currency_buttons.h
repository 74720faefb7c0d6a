#pragma once

#include "engine/ui/widgets/orvel_text_button.h"
#include "game/economy/currency.h"
#include "game/ui/vocabulary.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game::Types
{
class Reward;
}

namespace Game::UI
{

/// A button with a caption and, beside it, an amount and its currency's icon.
class CurrencyButton : public OrvelTextButton
{
public:
    static void Describe(Type<CurrencyButton>& type);

    void DisplayValue(bool show);
    /// An amount below 1 hides the value.
    void SetValue(int value);
    void SetValue(int value, CurrencyType currency);
    /// For a reward of just one currency.
    void SetValue(const Types::Reward& reward);
    /// Without a text the caption stays.
    void SetParams(const std::optional<std::string>& text, int value, CurrencyType currency);

protected:
    void OnCreate() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    Ref<Node> valuePanel;
    Ref<Text> valueText;
    Ref<OrvelImage> iconImage;
    std::string valuePrefix;
    std::optional<bool> displayValue;
};

/// A button whose caption is a price, with the currency's icon inside the text.
class CurrencyTextButton : public OrvelTextButton
{
public:
    static void Describe(Type<CurrencyTextButton>& type);

    /// With the common template "CURRENCY_BUTTON".
    void SetValue(std::int64_t value, CurrencyType currency);
    /// The template gets the icon's name as {0} and the figure as {1}. A currency without an icon is logged and
    /// refused.
    void SetValue(std::int64_t value, CurrencyType currency, const std::string& formatTemplate);

private:
    std::string templateText;
};

} // namespace Game::UI
