#pragma once

#include "engine/core/disposable.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/persistence/records/purchases_db_access.h"
#include "engine/store/validation/validation_types.h"
#include "game/economy/bank_manager.h"
#include "game/economy/payments/game_transactions_repository.h"

#include <functional>
#include <map>

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Windows
{
class WinBank;
}

namespace Game::Bank
{

namespace Models
{

/// The packs' daily counters: the purchases of each amount key still allowed today. No table until the first daily
/// reset.
struct SerializationData
{
    std::optional<std::map<std::string, int>> Amounts;

    void MapJson(JsonMapper& json);
};

} // namespace Models

/// The bank: it reads the catalogue from "_configs/bank_manager.lua", starts the payment layer and registers the store
/// products, lets one purchase run at a time and pays what it bought, records each checked purchase and reports its
/// revenue, keeps the packs' daily counters, and opens the shop window at a section. The application's script makes
/// it; a configuration that cannot be read leaves it inert.
class BankManager final : public IBankManager, public IDisposable
{
public:
    static constexpr const char* StoreName = "google";
    static constexpr const char* ConfigScript = "bank_manager.lua";
    static constexpr const char* CountersValueName = "bank_manager";
    static constexpr const char* EveryDayListener = "BankManager";

    using RepositoryMaker =
        std::function<std::shared_ptr<PaymentSystem::IGameTransactionsRepository>(IBankManager& catalogue)>;

    /// The repository is made once the catalogue has been read.
    explicit BankManager(const RepositoryMaker& makeRepository);
    ~BankManager() override;

    using IBankManager::TryGetProductGroup;

    const std::vector<std::shared_ptr<ProductGroups::IProductGroup>>& ProductGroups() const override
    {
        return productGroups;
    }
    ProductGroups::IProductGroup* TryGetProductGroup(ProductGroups::ProductGroupType type) const override;
    std::optional<int> TryGetAmount(const std::string& amountKey) const override;
    bool ModifyAmount(const std::string& amountKey, int modificator) override;
    bool Initialized() const override;
    bool HasActiveTransaction() const override { return hasActiveTransaction; }
    std::optional<OrvelEngine::PaymentSystem::PaymentState> InitState() const override { return initState; }
    void InitStore() override;
    bool Purchase(const std::string& sku) override;
    bool Purchase(const std::shared_ptr<ProductGroups::IStoreContent>& content) override;
    void RestorePurchases() override;
    std::shared_ptr<ProductGroups::IStoreContent> TryGetStoreProduct(const std::string& sku) const override;
    std::shared_ptr<ProductGroups::Content::IBestDealStoreContent> TryGetBestDealStoreProduct(
        const std::string& sku) const override;
    void ResetEventEnergyGroupCounters() override;
    bool SellsCurrency(CurrencyType currency) const override;
    bool OpenShop(CurrencyType currency, bool scrollAllowed, Callback<void()> onCloseAction) override;
    bool OpenShop(ProductGroups::ProductGroupType group, bool scrollAllowed, Callback<void()> onCloseAction) override;
    int PurchasesCount() const override;
    std::vector<std::string> PurchasedProducts() const override;
    std::int64_t Ltv() const override;
    int DaysSinceLastPurchase() const override;
    void ShowInitErrorWindow() override;
    void Dispose() override;

    /// The shop window that the bank opened and that is still open.
    Windows::WinBank* OpenedWinBank() const;

    static void Describe(Type<BankManager>& type);

private:
    bool ReadConfiguration();
    void ReadCounters();
    void WriteCounters();
    void RegisterProducts();
    void OnInitEnd(OrvelEngine::PaymentSystem::PaymentState state);
    void OnRestoreEnd(OrvelEngine::PaymentSystem::PaymentState state);
    void OnPurchaseEnd(std::shared_ptr<OrvelEngine::PaymentSystem::PaymentResult> result);
    void SendFailure(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction,
                     OrvelEngine::PaymentSystem::PaymentState state);
    void OnValidationFinished(const OrvelEngine::PaymentSystem::Validation::ValidationRequestModel& request,
                              OrvelEngine::PaymentSystem::Validation::ValidationResult result);
    void TrackRevenue(const OrvelEngine::PaymentSystem::Validation::ValidationRequestModel& request);
    void RaiseLtv(int price);
    /// Sets each counted pack's counter to its day's amount: every one for a reset, else those that the table lacks.
    /// True when a counter changed.
    bool FillCounters(bool reset);
    bool FillCounters(const ProductGroups::IRewardContentGroup& group, bool reset);
    void ResetAllPacksCounters();
    void RefreshSettings();
    void Send(const OrvelEngine::Analytics::BaseAnalyticsEvent& event) const;
    /// The store packs of the catalogue, section by section.
    std::vector<std::shared_ptr<ProductGroups::IStoreContent>> StoreContents() const;
    std::shared_ptr<ProductGroups::IStoreContent> FindStoreContent(const std::string& sku) const;

    Models::SerializationData data;
    std::unique_ptr<OrvelEngine::LuaScriptHelper> luaScriptHelper;
    bool disposed = false;
    bool configured = false;
    std::vector<std::shared_ptr<ProductGroups::IProductGroup>> productGroups;
    Ref<Analytics::IGameAnalyticsManager> analyticsManager;
    std::shared_ptr<PaymentSystem::IGameTransactionsRepository> transactionsRepository;
    OrvelEngine::DataAccessLayer::PurchasesDbAccess dbAccess;
    Ref<Helpers::ICurrencyHelper> currencyHelper;
    bool storeInitializationFlag = false;
    Ref<Windows::WinBank> openedWinBank;
    bool hasActiveTransaction = false;
    std::optional<OrvelEngine::PaymentSystem::PaymentState> initState;
};

} // namespace Game::Bank
