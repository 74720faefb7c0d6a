#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/economy/currency.h"

namespace Game::Windows
{

/// Asks before diamonds or gold are spent; its opener does the paying. Arguments: the currency, the amount.
class WinConfirmPay final : public WindowAbstract
{
public:
    static void Describe(Type<WinConfirmPay>& type);

    void SetPayment(CurrencyType currency, int amount);

private:
    void Initialize(const WindowArgs& args) override;

    Ref<Text> confirmText;
    Ref<Node> availableDiamonds;
    Ref<Node> availableGold;
};

} // namespace Game::Windows
