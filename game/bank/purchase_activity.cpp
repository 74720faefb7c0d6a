#include "game/bank/purchase_activity.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace Game::Bank
{

using OrvelEngine::PaymentSystem::PaymentState;
using OrvelEngine::Windows::IWindowsManager;

namespace
{

OrvelEngine::Windows::WindowAbstract* OpenWindow(const std::string& name, const WindowArgs& args)
{
    // A game that is going, for a restart or to quit, opens no more windows: an answer that the store gives then, such
    // as the cancel of its sheet that goes with the game, only ends the activity.
    if (AppGlobal::IsAppQuitting())
    {
        return nullptr;
    }
    auto* windows = Container::Get<IWindowsManager>();
    return windows ? windows->OpenWindow(name, args) : nullptr;
}

} // namespace

BankActivityAbstract::BankActivityAbstract() : bankManager(Container::TryGet<IBankManager>()) {}

BankActivityAbstract::~BankActivityAbstract()
{
    storeWait.Stop();
    CloseWaitingDialog();
}

LocaleGroup& BankActivityAbstract::Locale()
{
    if (!localeGroup)
    {
        localeGroup = LocaleManager::Instance()->GetGroup("common", true);
    }
    return *localeGroup;
}

void BankActivityAbstract::InitStore(Callback<void(bool)> finish)
{
    IBankManager* bank = bankManager.Get();
    if (!bank)
    {
        Logger().Error("Bank manager is null");
        finish(false);
        return;
    }
    if (bank->HasActiveTransaction())
    {
        Logger().Error("Bank manager has active transactions");
        finish(false);
        return;
    }
    finishAction = std::move(finish);
    waitingDialog = OpenWindow("WinWaiting", {Locale().GetString("TRANSACTION_WAIT")});
    storeWait.Ask(this, bank, {this, &BankActivityAbstract::OnStoreInitCompleted});
}

void BankActivityAbstract::OnStoreInitCompleted(bool initialized)
{
    if (initialized)
    {
        StartActivity();
        return;
    }
    CloseWaitingDialog();
    ShowFinalDialog("TRANSACTION_ERROR", false);
}

void BankActivityAbstract::CloseWaitingDialog()
{
    if (auto* dialog = waitingDialog.Get())
    {
        dialog->Close();
    }
    waitingDialog = nullptr;
}

void BankActivityAbstract::ShowFinalDialog(const std::string& key, bool result)
{
    auto* dialog = OpenWindow("Win1BtnDlg", {Locale().GetString(key)});
    localeGroup = nullptr;
    if (!dialog)
    {
        Finish(result);
        return;
    }
    // The dialog outlives nothing of ours but the result, which it carries by value.
    dialog->onClosed = [finish = std::exchange(finishAction, {}), result] { finish(result); };
}

void BankActivityAbstract::Finish(bool result)
{
    std::exchange(finishAction, {})(result);
}

void PurchaseActivity::Describe(Type<PurchaseActivity>& type)
{
    type.Constructor<>();
}

const ILogger& PurchaseActivity::Logger() const
{
    static const ConsoleLogger logger("PurchaseActivity");
    return logger;
}

void PurchaseActivity::Start(std::shared_ptr<ProductGroups::IStoreContent> content, Callback<void(bool)> finish)
{
    if (product)
    {
        Logger().Error("Another activity [" + product->Sku() + "] started.");
        finish(false);
        return;
    }
    product = std::move(content);
    InitStore(std::move(finish));
}

void PurchaseActivity::StartActivity()
{
    IBankManager* bank = bankManager.Get();
    bank->OnPurchaseCompleted.AddListener(this, &PurchaseActivity::OnPurchaseCompleted);
    bank->Purchase(product);
}

void PurchaseActivity::OnPurchaseCompleted(PaymentState state, std::shared_ptr<ProductGroups::IStoreContent> content)
{
    // Matched by product id: the content may be another object of the same pack, after a refresh or for a purchase
    // that the store finished before this one. An end without a pack is this purchase's failure.
    if (!product || (content && !Strings::EqualsIgnoreCase(content->Sku(), product->Sku())))
    {
        return;
    }
    if (!content && state == PaymentState::Success)
    {
        return;
    }
    product = nullptr;
    if (IBankManager* bank = bankManager.Get())
    {
        bank->OnPurchaseCompleted.RemoveListener(this, &PurchaseActivity::OnPurchaseCompleted, true);
    }
    CloseWaitingDialog();
    switch (content ? state : PaymentState::Fail)
    {
    case PaymentState::Success:
        Finish(true);
        break;
    case PaymentState::NoInternetConnection:
        ShowFinalDialog("TRANSACTION_ERROR", false);
        break;
    case PaymentState::Cancel:
        ShowFinalDialog("TRANSACTION_CANCEL", false);
        break;
    default:
        Finish(false);
        break;
    }
}

} // namespace Game::Bank
