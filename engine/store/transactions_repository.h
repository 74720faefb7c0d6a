#pragma once

#include "engine/core/logger.h"
#include "engine/store/payment_types.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace OrvelEngine::PaymentSystem
{

/// The transactions that the store platform is working on, kept so that a purchase interrupted by the end of the
/// process can be tied again to its reward at the next start.
class ITransactionRepository : public virtual Object
{
public:
    /// A new transaction for a purchase of `sku`, not stored yet; none when the SKU cannot be sold now.
    virtual std::shared_ptr<IPaymentTransaction> TryCreate(const std::string& sku) = 0;
    /// A transaction for a purchase that the store reports as paid in an earlier run: the SKU must still be known,
    /// but need not be on sale now.
    virtual std::shared_ptr<IPaymentTransaction> TryCreateDelayed(const std::string& sku) { return TryCreate(sku); }
    virtual void Add(std::shared_ptr<IPaymentTransaction> transaction) = 0;
    virtual void Remove(const std::shared_ptr<IPaymentTransaction>& transaction) = 0;
    virtual bool HasTransaction(std::string_view sku) const = 0;
    /// The newest in that state, of any SKU.
    virtual std::shared_ptr<IPaymentTransaction> TryGetLastTransaction(TransactionState state) const = 0;
    virtual std::shared_ptr<IPaymentTransaction> TryGetLastTransaction(std::string_view sku,
                                                                       TransactionState state) const = 0;
    virtual void SetState(const std::shared_ptr<IPaymentTransaction>& transaction, TransactionState state) = 0;
    /// The stored transaction of that Id, or none; logs nothing.
    virtual std::shared_ptr<IPaymentTransaction> Find(std::string_view id) const = 0;
    /// Drops the records older than seven days whose SKU is not in `skusUnderWay`, the SKUs of which the store holds
    /// a purchase still to finish: no such purchase can settle any more.
    virtual void ForgetStale(const std::set<std::string, std::less<>>& skusUnderWay) = 0;
};

/// The list of transactions and its file, "payment_transactions.json" in the persistent data folder. The file is
/// rewritten whole at every change, through a temporary file, and deleted when the list is empty. When it is read,
/// the records of purchases that had ended are dropped, and so are those older than seven days, except a record that
/// holds the reward of a purchase still under way: that purchase may settle at the store any time later, and only
/// the record knows what it pays. A concrete repository reads and writes its own transaction type.
class TransactionsRepositoryAbstract : public virtual ITransactionRepository
{
public:
    static constexpr const char* Filename = "payment_transactions.json";
    static constexpr std::int64_t MaxAgeSeconds = 604800;

    void Add(std::shared_ptr<IPaymentTransaction> transaction) override;
    void Remove(const std::shared_ptr<IPaymentTransaction>& transaction) override;
    bool HasTransaction(std::string_view sku) const override;
    std::shared_ptr<IPaymentTransaction> TryGetLastTransaction(TransactionState state) const override;
    std::shared_ptr<IPaymentTransaction> TryGetLastTransaction(std::string_view sku,
                                                               TransactionState state) const override;
    /// The stored transaction of the same Id takes the state, and the list is saved.
    void SetState(const std::shared_ptr<IPaymentTransaction>& transaction, TransactionState state) override;
    std::shared_ptr<IPaymentTransaction> Find(std::string_view id) const override;
    void ForgetStale(const std::set<std::string, std::less<>>& skusUnderWay) override;

    /// The oldest of that SKU, and the one of that Id; each logs an error when there is none.
    std::shared_ptr<IPaymentTransaction> Get(std::string_view sku) const;
    std::shared_ptr<IPaymentTransaction> GetById(std::string_view id) const;

    const std::vector<std::shared_ptr<IPaymentTransaction>>& Transactions() const { return transactions; }
    const std::string& DataPath() const { return dataPath; }

protected:
    /// `className` names the log lines. Call `Load` from the concrete constructor.
    explicit TransactionsRepositoryAbstract(std::string_view className);
    ~TransactionsRepositoryAbstract() override;

    /// Reads the file and drops what is too old; an unreadable file is logged and read as empty.
    void Load();
    void Save();
    void LogList(std::string_view heading) const;

    /// Whether the record holds what its purchase pays, so that it must outlive the seven days.
    virtual bool HoldsReward(const IPaymentTransaction& transaction) const = 0;
    /// Whether `transaction` is of the concrete type.
    virtual bool IsOwnType(const IPaymentTransaction& transaction) const = 0;
    virtual Json ToJson(const IPaymentTransaction& transaction) const = 0;
    /// None for an entry that cannot be read.
    virtual std::shared_ptr<IPaymentTransaction> FromJson(const Json& entry) const = 0;

    const Logging::ConsoleLogger& Logger() const { return logger; }
    std::vector<std::shared_ptr<IPaymentTransaction>>& MutableTransactions() { return transactions; }

private:
    Logging::ConsoleLogger logger;
    std::string dataPath;
    std::vector<std::shared_ptr<IPaymentTransaction>> transactions;
};

} // namespace OrvelEngine::PaymentSystem
