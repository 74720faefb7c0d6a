#pragma once

#include "engine/core/logger.h"
#include "game/bank/store_wait.h"
#include "game/economy/bank_manager.h"

namespace OrvelEngine
{
class LocaleGroup;
}

namespace OrvelEngine::Windows
{
class WindowAbstract;
}

namespace Game::Bank
{

/// What the shop's windows do around the store: a waiting window while the store starts, then the activity, then a
/// dialog for the player when it failed in a way they should hear of. The result reaches the caller once.
class BankActivityAbstract : public virtual Object
{
public:
    BankActivityAbstract();
    /// An activity let go while the store still has the purchase takes its waiting window with it.
    ~BankActivityAbstract() override;

protected:
    virtual const ILogger& Logger() const = 0;
    /// Starts the store when it is not ready, then the activity.
    virtual void InitStore(Callback<void(bool)> finish);
    virtual void StartActivity() = 0;

    /// A one-button dialog with the text of a common key; the result follows its closing.
    void ShowFinalDialog(const std::string& key, bool result);
    void CloseWaitingDialog();
    void Finish(bool result);
    LocaleGroup& Locale();

    Ref<IBankManager> bankManager;

private:
    void OnStoreInitCompleted(bool initialized);

    std::shared_ptr<LocaleGroup> localeGroup;
    Callback<void(bool)> finishAction;
    Ref<OrvelEngine::Windows::WindowAbstract> waitingDialog;
    StoreWait storeWait;
};

/// One purchase of a store pack, for the shop's windows. Hold it until it reports.
class PurchaseActivity final : public BankActivityAbstract
{
public:
    /// `finish` learns whether the pack was bought and paid.
    void Start(std::shared_ptr<ProductGroups::IStoreContent> content, Callback<void(bool)> finish);
    /// The pack being bought; null when idle.
    const std::shared_ptr<ProductGroups::IStoreContent>& Product() const { return product; }

    static void Describe(Type<PurchaseActivity>& type);

private:
    const ILogger& Logger() const override;
    void StartActivity() override;
    void OnPurchaseCompleted(OrvelEngine::PaymentSystem::PaymentState state,
                             std::shared_ptr<ProductGroups::IStoreContent> content);

    std::shared_ptr<ProductGroups::IStoreContent> product;
};

} // namespace Game::Bank
