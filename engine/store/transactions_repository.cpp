/*
 * Keeps purchase transactions in a list, in order of addition, and mirrors that list to a JSON
 * file. Load fills the list; after that Add, Remove, SetState and ForgetStale change the list
 * first and then call Save, which writes all of it. Remove and SetState match by Id rather than by
 * pointer, so a caller may pass another object with the same Id. The concrete class supplies the
 * JSON conversion, the check of its own type and the answer whether a record holds a reward. File
 * errors are logged and not returned, so the list in memory carries on without the file.
 */
#include "engine/store/transactions_repository.h"

#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "engine/store/paid_orders.h"
#include "platform/json/json.h"
#include "platform/os/files.h"
#include "platform/text/enum_names.h"

#include <algorithm>

namespace OrvelEngine::PaymentSystem
{
namespace
{

// Save puts these three bytes, the UTF-8 byte order mark, before the JSON, so the file's first
// byte is not the opening bracket.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// Load cannot run here: it calls FromJson and HoldsReward, which are pure virtual until the
// concrete class is under construction.
TransactionsRepositoryAbstract::TransactionsRepositoryAbstract(std::string_view className)
    : logger(className), dataPath(Utils::PathCombine(AppPaths::PersistentData(), Filename))
{
}

TransactionsRepositoryAbstract::~TransactionsRepositoryAbstract() = default;

void TransactionsRepositoryAbstract::Load()
{
    transactions.clear();
    if (!Platform::Files::IsFile(dataPath))
    {
        LogList("Created");
        return;
    }
    const auto text = Platform::Files::ReadText(dataPath);
    if (!text)
    {
        logger.Error("Load. " + text.Error());
        LogList("Created");
        return;
    }
    const auto parsed = ParseJson(*text);
    if (!parsed || !parsed->is_array())
    {
        logger.Error("Load. Can't parse " + dataPath + (parsed ? std::string(": not a list") : ": " + parsed.Error()));
        LogList("Created");
        return;
    }
    // Entries gather in a local list, so one unreadable entry leaves the repository empty rather
    // than half filled, and the file is not rewritten by this load.
    std::vector<std::shared_ptr<IPaymentTransaction>> read;
    for (const Json& entry : *parsed)
    {
        auto transaction = FromJson(entry);
        if (!transaction)
        {
            logger.Error("Load. Can't parse " + dataPath + ": an entry is not a transaction");
            LogList("Created");
            return;
        }
        // An earlier version marked a paid record with its order instead of the save: the save takes the mark over.
        if (const auto paid = entry.find("paid_order_id"); paid != entry.end() && paid->is_string())
        {
            // Done before the filter below, so a record that is about to be dropped still hands
            // over its mark.
            PaidOrders::Add(paid->get<std::string>(), transaction->Sku());
        }
        read.push_back(std::move(transaction));
    }
    const double now = Utils::UtcUnixTime();
    const std::size_t count = read.size();
    // State is tested before age: a Success record one minute old goes, and a Pending one eight
    // days old (691200 seconds against 604800) stays only if it holds a reward. A record of
    // exactly 604800 seconds is not old yet, nor is one dated in the future, whose age is
    // negative.
    std::erase_if(read, [this, now](const auto& transaction) {
        const TransactionState state = transaction->State();
        const bool underWay = state == TransactionState::Pending || state == TransactionState::Started;
        const bool old = now - static_cast<double>(transaction->Timestamp()) > static_cast<double>(MaxAgeSeconds);
        return !underWay || (old && !HoldsReward(*transaction));
    });
    transactions = std::move(read);
    // The file is rewritten only when the filter dropped something; if it dropped everything, Save
    // deletes the file.
    if (transactions.size() != count)
    {
        Save();
    }
    LogList("Created");
}

void TransactionsRepositoryAbstract::Save()
{
    if (transactions.empty())
    {
        if (const auto removed = Platform::Files::Remove(dataPath); !removed)
        {
            logger.Error("Save. " + removed.Error());
        }
        return;
    }
    Json list = Json::array();
    for (const auto& transaction : transactions)
    {
        list.push_back(ToJson(*transaction));
    }
    // The whole list becomes one text before the file is touched, and a failed write is only
    // logged: the change stays in memory and goes out with the next Save that succeeds.
    const std::string text = std::string(ByteOrderMark) + DumpJson(list);
    if (const auto written = Platform::Files::WriteAtomically(dataPath, text); !written)
    {
        logger.Error("Save. " + written.Error());
    }
}

void TransactionsRepositoryAbstract::LogList(std::string_view heading) const
{
    std::string text = std::string(heading) + " [" + std::to_string(transactions.size()) + "]\n";
    for (const auto& transaction : transactions)
    {
        text += transaction->Id() + " " + EnumName(transaction->State()) + " " + transaction->Sku() + " " +
                std::to_string(transaction->Timestamp()) + "\n";
    }
    // The heading line ends in a newline even for an empty list, so there is a character to take
    // off: "Created [0]" is then the whole text.
    text.pop_back();
    logger.Info(text);
}

void TransactionsRepositoryAbstract::Add(std::shared_ptr<IPaymentTransaction> transaction)
{
    if (!transaction)
    {
        logger.Error("Add. Transaction is null");
        return;
    }
    // Checked before the list changes, so a refused transaction alters neither the list nor the
    // file.
    if (!IsOwnType(*transaction))
    {
        // Through a reference to a polymorphic object typeid gives the concrete type, so the log
        // names that and not the interface.
        const IPaymentTransaction& foreign = *transaction;
        logger.Error("Can't add transaction type '" + SimpleClassName(typeid(foreign)) + "'");
        return;
    }
    // Copied first, because the move below leaves the pointer null and the log line still needs
    // the Id.
    const std::string id = transaction->Id();
    transactions.push_back(std::move(transaction));
    Save();
    LogList("Transaction " + id + " added.");
}

void TransactionsRepositoryAbstract::Remove(const std::shared_ptr<IPaymentTransaction>& transaction)
{
    if (!transaction)
    {
        return;
    }
    const auto found =
        std::ranges::find_if(transactions, [&](const auto& stored) { return stored->Id() == transaction->Id(); });
    if (found == transactions.end())
    {
        logger.Error("Can't remove transaction " + transaction->Id());
        return;
    }
    // The argument may be a reference to an element of this very list, as Transactions() hands
    // out; after the erase it could name the next record or nothing, so the Id is copied
    // beforehand.
    const std::string id = transaction->Id();
    transactions.erase(found);
    Save();
    LogList("Transaction " + id + " removed.");
}

// A stored record counts whatever its state.
bool TransactionsRepositoryAbstract::HasTransaction(std::string_view sku) const
{
    return std::ranges::any_of(transactions, [sku](const auto& stored) { return stored->Sku() == sku; });
}

std::shared_ptr<IPaymentTransaction> TransactionsRepositoryAbstract::TryGetLastTransaction(TransactionState state) const
{
    // Add appends, so walking from the back meets the latest added first.
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it)
    {
        if ((*it)->State() == state)
        {
            return *it;
        }
    }
    return nullptr;
}

std::shared_ptr<IPaymentTransaction> TransactionsRepositoryAbstract::TryGetLastTransaction(std::string_view sku,
                                                                                           TransactionState state) const
{
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it)
    {
        if ((*it)->State() == state && (*it)->Sku() == sku)
        {
            return *it;
        }
    }
    return nullptr;
}

void TransactionsRepositoryAbstract::SetState(const std::shared_ptr<IPaymentTransaction>& transaction,
                                              TransactionState state)
{
    if (!transaction)
    {
        return;
    }
    // GetById logs its own error on a miss, so an unknown Id leaves two lines in the log and
    // changes no state.
    const auto stored = GetById(transaction->Id());
    if (!stored)
    {
        logger.ErrorFormat("{0}: Can't set state {1}. Transaction {2} is not found. Use Add method.", "SetState",
                           EnumName(state), transaction->Id());
        return;
    }
    stored->SetState(state);
    // The caller may hold a different object with the same Id; it takes the state too, so that
    // both copies agree.
    if (stored != transaction)
    {
        transaction->SetState(state);
    }
    Save();
}

std::shared_ptr<IPaymentTransaction> TransactionsRepositoryAbstract::Find(std::string_view id) const
{
    const auto found = std::ranges::find_if(transactions, [id](const auto& stored) { return stored->Id() == id; });
    return found == transactions.end() ? nullptr : *found;
}

// Unlike Load, this asks neither the state nor HoldsReward: past the age limit only the SKU set
// decides. One SKU in the set keeps all old records of that SKU, and an empty set drops every
// record older than the limit.
void TransactionsRepositoryAbstract::ForgetStale(const std::set<std::string, std::less<>>& skusUnderWay)
{
    const double now = Utils::UtcUnixTime();
    const std::size_t count = transactions.size();
    std::erase_if(transactions, [&](const auto& transaction) {
        return now - static_cast<double>(transaction->Timestamp()) > static_cast<double>(MaxAgeSeconds) &&
               !skusUnderWay.contains(transaction->Sku());
    });
    if (transactions.size() != count)
    {
        Save();
        LogList("Stale transactions removed.");
    }
}

std::shared_ptr<IPaymentTransaction> TransactionsRepositoryAbstract::Get(std::string_view sku) const
{
    // Walks from the front, so of several records with one SKU it returns the earliest added,
    // where TryGetLastTransaction returns the latest.
    for (const auto& stored : transactions)
    {
        if (stored->Sku() == sku)
        {
            return stored;
        }
    }
    logger.Error("Transaction with SKU '" + std::string(sku) + "' not found'");
    return nullptr;
}

// The same search as Find, for callers to whom a miss is an error worth logging.
std::shared_ptr<IPaymentTransaction> TransactionsRepositoryAbstract::GetById(std::string_view id) const
{
    for (const auto& stored : transactions)
    {
        if (stored->Id() == id)
        {
            return stored;
        }
    }
    logger.Error("Transaction with ID '" + std::string(id) + "' not found'");
    return nullptr;
}

} // namespace OrvelEngine::PaymentSystem
