/*
 * Checks the transaction file that a repository keeps: what loading drops, when the file is
 * rewritten or deleted, and which calls are refused. The tests write JSON entries by hand or go
 * through a TestRepository, then compare its memory with the file. Since a repository loads in its
 * constructor, a file or an expected load error has to be prepared before one is built. Several
 * repositories in one test share the same file but not their memory.
 */
#include "engine/core/time/orvel_time.h"
#include "platform/json/json.h"
#include "platform/os/files.h"
#include "tests/engine/store/test_transactions.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::PaymentSystem
{
namespace
{

class TransactionsRepositoryTest : public Testing::PlatformTest
{
protected:
    std::string FilePath() const { return (dataFolder / TransactionsRepositoryAbstract::Filename).string(); }

    void WriteFile(const Json& entries) const
    {
        // The byte-order mark is put in front so that loading is tested on the form in which the
        // repository itself writes the file.
        ASSERT_TRUE(Platform::Files::Write(FilePath(), "\xEF\xBB\xBF" + DumpJson(entries)));
    }

    Json ReadFile() const
    {
        const auto text = Platform::Files::ReadText(FilePath());
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A missing file
        // fails here and comes back as a null value.
        EXPECT_TRUE(text && text->starts_with("\xEF\xBB\xBF")) << "written with a byte-order mark";
        return text ? *ParseJson(*text) : Json();
    }
};

TEST_F(TransactionsRepositoryTest, LoadingDropsEntriesOlderThanSevenDaysAndRewritesTheFile)
{
    const std::int64_t now = Utils::UtcUnixTimeAsLong();
    // Seven days are 7 * 86400 = 604800 seconds. An age of exactly 604800 is kept and 604801 is
    // dropped. State 3 is Started, so age alone decides here.
    WriteFile(Json::array({{{"id", "young"}, {"sku", "a"}, {"timestamp", now - 604799}, {"state", 3}},
                           {{"id", "edge"}, {"sku", "a"}, {"timestamp", now - 604800}, {"state", 3}},
                           {{"id", "old"}, {"sku", "a"}, {"timestamp", now - 604801}, {"state", 3}}}));
    Testing::TestRepository repository;
    ASSERT_EQ(repository.Transactions().size(), 2u);
    const Json file = ReadFile();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1]["id"], "edge");

    // With its only entry dropped, the file is deleted and not left as an empty array.
    WriteFile(Json::array({{{"id", "old"}, {"sku", "a"}, {"timestamp", now - 604801}, {"state", 3}}}));
    Testing::TestRepository emptied;
    EXPECT_FALSE(Platform::Files::IsFile(FilePath()));
}

TEST_F(TransactionsRepositoryTest, LoadingDropsEndedRecordsAndKeepsAnOldOneThatHoldsTheRewardOfAPurchaseUnderWay)
{
    const std::int64_t now = Utils::UtcUnixTimeAsLong();
    // Eight days are 691200 seconds, past the limit of 604800, so only a held reward can keep
    // these records.
    const std::int64_t late = now - 8 * 86400;
    // The two deal entries are too old but hold a reward and are under way, in states 3 and 2. The
    // old pack entry has no reward to keep it. The others are fresh, so their state decides: 4, 5,
    // 6, 1 and a missing state are dropped, and 3 stays.
    WriteFile(Json::array({
        {{"id", "deal"}, {"sku", "deal"}, {"timestamp", late}, {"state", 3}},
        {{"id", "deal-pending"}, {"sku", "deal"}, {"timestamp", late}, {"state", 2}},
        {{"id", "pack"}, {"sku", "pack"}, {"timestamp", late}, {"state", 3}},
        {{"id", "paid"}, {"sku", "pack"}, {"timestamp", now}, {"state", 4}},
        {{"id", "failed"}, {"sku", "pack"}, {"timestamp", now}, {"state", 5}},
        {{"id", "cancelled"}, {"sku", "pack"}, {"timestamp", now}, {"state", 6}},
        {{"id", "undefined"}, {"sku", "pack"}, {"timestamp", now}},
        {{"id", "created"}, {"sku", "pack"}, {"timestamp", now}, {"state", 1}},
        {{"id", "started"}, {"sku", "pack"}, {"timestamp", now}, {"state", 3}},
    }));
    Testing::TestRepository repository([](const std::string& sku) { return sku == "deal"; });
    std::vector<std::string> kept;
    for (const auto& transaction : repository.Transactions())
    {
        kept.push_back(transaction->Id());
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"deal", "deal-pending", "started"}));
    EXPECT_EQ(ReadFile().size(), 3u) << "rewritten at once";
}

TEST_F(TransactionsRepositoryTest, TheFileFollowsEveryChangeAndGoesWithTheLastTransaction)
{
    Testing::TestRepository repository;
    const auto first = repository.Make("gems");
    const auto second = repository.Make("gems");
    repository.Add(first);
    repository.Add(second);
    repository.SetState(first, TransactionState::Started);
    repository.SetState(second, TransactionState::Started);
    // Both have the same SKU, state and timestamp, so the one added later wins. The pointers are
    // compared, so it must be the very object that was added.
    EXPECT_EQ(repository.TryGetLastTransaction("gems", TransactionState::Started), second);
    EXPECT_EQ(repository.TryGetLastTransaction(TransactionState::Started), second);
    // SKUs are matched with regard to case.
    EXPECT_EQ(repository.TryGetLastTransaction("GEMS", TransactionState::Started), nullptr);
    EXPECT_EQ(ReadFile()[0]["state"], 3);

    repository.SetState(second, TransactionState::Undefined);
    // Undefined is written by leaving the key out, which makes the next load drop the record.
    EXPECT_FALSE(ReadFile()[1].contains("state"));

    // A record under way is read back as it was; one whose purchase ended is not.
    Testing::TestRepository reread;
    ASSERT_EQ(reread.Transactions().size(), 1u);
    EXPECT_EQ(reread.Get("gems")->Id(), first->Id());
    // Loading the second repository has already rewritten the shared file without the dropped
    // record.
    EXPECT_EQ(ReadFile().size(), 1u);
    second->SetState(TransactionState::Started);
    repository.SetState(second, TransactionState::Started);

    // The first repository still holds both records in memory, whatever the other one wrote, so
    // the file goes only with the second removal.
    repository.Remove(first);
    repository.Remove(second);
    EXPECT_FALSE(Platform::Files::IsFile(FilePath()));
}

TEST_F(TransactionsRepositoryTest, RefusalsAreLoggedAndChangeNothing)
{
    Testing::TestRepository repository;
    // A complete transaction of another class: it meets the interface but fails the repository's
    // IsOwnType check.
    class Foreign final : public IPaymentTransaction
    {
    public:
        const std::string& Id() const override { return id; }
        const std::string& Sku() const override { return id; }
        const std::optional<AttributionMap>& Attribution() const override { return attribution; }
        std::int64_t Timestamp() const override { return 0; }
        TransactionState State() const override { return TransactionState::Created; }
        void SetState(TransactionState) override {}

    private:
        std::string id = "foreign";
        std::optional<AttributionMap> attribution;
    };
    Testing::ExpectError("Add. Transaction is null");
    Testing::ExpectError("Can't add transaction type 'Foreign'");
    Testing::ExpectError("Can't remove transaction t1");
    Testing::ExpectError("Transaction with ID 't1' not found'");
    Testing::ExpectError("SetState: Can't set state Started. Transaction t1 is not found. Use Add method.");
    repository.Add(nullptr);
    repository.Add(std::make_shared<Foreign>());
    // The first one made by this repository, hence the t1 in the messages above. It is never
    // added, so both calls below are refused.
    const auto loose = repository.Make("gems");
    repository.Remove(loose);
    repository.SetState(loose, TransactionState::Started);
    EXPECT_TRUE(repository.Transactions().empty());
    // The refusal comes before the transaction itself is touched, so its state is still the one
    // Make gave it.
    EXPECT_EQ(loose->State(), TransactionState::Created);
    EXPECT_FALSE(Platform::Files::IsFile(FilePath()));

    // An unreadable file is logged and read as empty, and left as it is until the next save.
    ASSERT_TRUE(Platform::Files::Write(FilePath(), "[{\"id\": "));
    // Has to be announced before the next line, since the constructor does the loading.
    Testing::ExpectError("Load. Can't parse");
    Testing::TestRepository broken;
    EXPECT_TRUE(broken.Transactions().empty());
    EXPECT_TRUE(Platform::Files::IsFile(FilePath()));
}

} // namespace
} // namespace OrvelEngine::PaymentSystem
