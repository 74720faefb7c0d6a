/*
 * Puts the currency and the amount into the confirmation question. They come either as the two
 * opening arguments or through a later call of `SetPayment`, and both ways end in the same method.
 */
#include "game/screens/rewards/win_confirm_pay.h"

#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "platform/text/format.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

void WinConfirmPay::Describe(Type<WinConfirmPay>& type)
{
    type.Base<WindowAbstract>()
        .Field("confirmText", &WinConfirmPay::confirmText)
        .Field("availableDiamonds", &WinConfirmPay::availableDiamonds)
        .Field("availableGold", &WinConfirmPay::availableGold)
        .Method("SetPayment", &WinConfirmPay::SetPayment);
    // A layout may lack these two nodes, which is why `SetPayment` tests each before use.
    References::Optional(type, {"availableDiamonds", "availableGold"});
}

void WinConfirmPay::Initialize(const WindowArgs& args)
{
    // With any other number of arguments the text is left alone, and the opener has to call
    // `SetPayment` itself.
    if (args.size() == 2)
    {
        SetPayment(args[0].Get<CurrencyType>(), args[1].Get<int>());
    }
}

void WinConfirmPay::SetPayment(CurrencyType currency, int amount)
{
    const auto* info = FindValue(Constants::Currency(), currency);
    // A currency without an entry in the table leaves the icon name empty, and the amount is still
    // shown.
    confirmText->SetText(Format(LocaleManager::Instance()->GetString("common", "CONFIRM_PAYMENT"),
                                info ? info->IconName : "", Helpers::Tools::NumberToString(amount)));
    for (Node* available : {availableDiamonds.Get(), availableGold.Get()})
    {
        if (available)
        {
            available->SetActive(false);
        }
    }
}

} // namespace Game::Windows
