/*
 * Checks how the service judges store receipts and which purchases it records. Make presents a
 * receipt under an account's token and returns the verdict, while Records reads the stored
 * purchases back through the control address, so a test can compare what was answered with what
 * was kept. The tests turn on three values that Make varies separately: the account, the iap id
 * and the store's purchase token. Refused requests come before accepted ones in several tests, to
 * show that a refusal does not use the receipt up.
 */
#include "tests/services/services_test.h"

using Testing::Reply;

namespace
{

class PurchasesTest : public Testing::ServicesTest
{
protected:
    /// The receipt of `product` presented for `sku`.
    Reply Make(const std::string& token, const std::string& iapId, const std::string& purchaseToken = "store-token-1",
               const std::string& sku = "diamonds_1", const std::string& product = "diamonds_1",
               const nlohmann::json& user = "player-1")
    {
        // The user is a JSON value, so a test can also send a number, an object or null where a
        // name belongs. The sku and the receipt's product are separate for the same reason: a test
        // can make them disagree.
        return Post("/prod/purchase/make",
                    {{"packageName", "com.orvel.merge"},
                     {"platform", "google"},
                     {"sku", sku},
                     {"sandbox", true},
                     {"receipt", {{"productId", product}, {"purchaseToken", purchaseToken}, {"subscription", false}}},
                     {"user_uuid", user},
                     {"iap_uuid", iapId}},
                    token);
    }

    nlohmann::json Records()
    {
        // The control address wants its own key, which the fixture holds in its client values, and
        // not an account's token.
        httplib::Client http("127.0.0.1", services.Port());
        const auto reply =
            http.Post("/_control", httplib::Headers{{"X-Control-Key", client["control_key"].get<std::string>()}},
                      R"({"purchases": true})", "application/json");
        return nlohmann::json::parse(reply->body)["purchases"];
    }
};

TEST_F(PurchasesTest, OnePurchaseIsOneRowHoweverOftenItsReceiptIsSent)
{
    const std::string token = Register("player-1");
    Reply first = Make(token, "iap-1");
    EXPECT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first["status"], "Passed");
    EXPECT_EQ(first["iapId"], "iap-1");
    EXPECT_EQ(Make(token, "iap-1")["status"], "Passed") << "the same purchase sent again, as after a kill";
    EXPECT_EQ(Make(token, "iap-1")["status"], "Passed");
    // The purchase token identifies the purchase. Sent again with iap-1 it repeats its verdict,
    // with iap-2 it is a duplicate, and a new token under iap-3 is a new purchase: five requests,
    // two rows.
    EXPECT_EQ(Make(token, "iap-2")["status"], "DuplicatedTransaction");
    EXPECT_EQ(Make(token, "iap-3", "store-token-2")["status"], "Passed");

    const nlohmann::json records = Records();
    ASSERT_EQ(records.size(), 2u) << records.dump();
    EXPECT_EQ(records[0]["user"], "player-1");
    EXPECT_EQ(records[0]["sku"], "diamonds_1");
    EXPECT_EQ(records[0]["iap_id"], "iap-1");
    EXPECT_EQ(records[0]["sandbox"], true);
    EXPECT_EQ(records[1]["iap_id"], "iap-3");
    // "store-token" is the common start of both tokens sent, so one search covers the two rows.
    EXPECT_EQ(Records().dump().find("store-token"), std::string::npos) << "tokens are kept as digests";
}

TEST_F(PurchasesTest, AReceiptReplayedByAnotherAccountIsADuplicate)
{
    const std::string own = Register("player-1");
    const std::string other = Register("player-2");
    ASSERT_EQ(Make(own, "iap-1")["status"], "Passed");
    // The user field still says player-1 while the token belongs to player-2, so the request is
    // refused before any verdict. The next call names player-2 correctly and gets as far as the
    // duplicate check.
    EXPECT_EQ(Make(other, "iap-1").status, 403) << "the very request, under another account";
    EXPECT_EQ(Make(other, "iap-1", "store-token-1", "diamonds_1", "diamonds_1", "player-2")["status"],
              "DuplicatedTransaction")
        << "the receipt, under another account in its own name";
    EXPECT_EQ(Make(own, "iap-1")["status"], "Passed") << "its own account still hears its verdict";
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(PurchasesTest, APurchaseIsRecordedOnlyUnderTheAccountThatPresentsIt)
{
    const std::string own = Register("player-1");
    const std::string other = Register("player-2");
    // Another account's name, a number and an empty object are all refused alike: a user that is
    // present must be the caller's own name.
    for (const nlohmann::json& named : {nlohmann::json("player-1"), nlohmann::json(42), nlohmann::json::object()})
    {
        const Reply reply = Make(other, "iap-2", "store-token-2", "diamonds_1", "diamonds_1", named);
        EXPECT_EQ(reply.status, 403) << named.dump() << ": " << reply.body;
    }
    EXPECT_TRUE(Records().empty()) << "nothing is recorded under a player that another account names";
    // The same store-token-2 that was refused three times above, which shows that those attempts
    // did not claim it.
    EXPECT_EQ(Make(own, "iap-1", "store-token-2")["status"], "Passed") << "the receipt is still its player's to send";
    EXPECT_EQ(Make(other, "iap-3", "store-token-3", "diamonds_1", "diamonds_1", nullptr)["status"], "Passed")
        << "a request that names no player";
    const nlohmann::json records = Records();
    ASSERT_EQ(records.size(), 2u) << records.dump();
    EXPECT_EQ(records[0]["user"], "player-1");
    // The request that named no player is recorded under the account of its token.
    EXPECT_EQ(records[1]["user"], "player-2");
}

TEST_F(PurchasesTest, AReceiptPaysOnlyForTheProductItWasIssuedFor)
{
    const std::string token = Register("player-1");
    EXPECT_EQ(Make(token, "iap-1", "store-token-1", "diamonds_6", "diamonds_1")["status"], "Failed")
        << "the cheapest pack's receipt presented for the dearest";
    EXPECT_TRUE(Records().empty()) << "nothing is recorded of it";
    EXPECT_EQ(Make(token, "iap-1")["status"], "Passed") << "the same receipt for its own pack";
    // Here the sku and the product agree with each other, so the mismatch check cannot catch it.
    // The purchase token is already recorded for diamonds_1, and a matching iap id alone does not
    // make this a repeat.
    EXPECT_EQ(Make(token, "iap-1", "store-token-1", "diamonds_6", "diamonds_6")["status"], "DuplicatedTransaction")
        << "sent again under the same iap id, now claiming the dearer pack";
    const nlohmann::json records = Records();
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0]["sku"], "diamonds_1");
}

TEST_F(PurchasesTest, AReceiptNeedsAValidTokenAndAPurchaseToken)
{
    const std::string token = Register("player-1");
    EXPECT_EQ(Make("", "iap-1").status, 401);
    EXPECT_EQ(Post("/prod/purchase/make", {{"sku", "diamonds_1"}, {"iap_uuid", "iap-1"}}, token).status, 400);
    EXPECT_EQ(Post("/prod/purchase/make",
                   {{"sku", "diamonds_1"}, {"iap_uuid", "iap-1"}, {"receipt", {{"purchaseToken", "store-token-1"}}}},
                   token)
                  .status,
              400)
        << "a receipt that names no product";
    // Comes last, because from here on the account's token is refused, though the same request
    // would otherwise be well formed.
    ASSERT_TRUE(services.Switches().Arm("revoke,account=player-1"));
    EXPECT_EQ(Make(token, "iap-1").status, 401);
}

TEST_F(PurchasesTest, TheVerdictSwitchChangesTheStatusTextOrLeavesOutTheIapId)
{
    const std::string token = Register("player-1");
    for (const std::string text : {"passed", "6", "", "Strange"})
    {
        ASSERT_TRUE(services.Switches().Arm("verdict,text=" + text));
        // Every turn reuses the default purchase token with a new iap id, which normally gives
        // DuplicatedTransaction from the second turn on. The armed text must come back instead,
        // even when it is empty.
        const Reply reply = Make(token, "iap-" + text);
        EXPECT_EQ(reply["status"], text);
        EXPECT_EQ(reply["iapId"], "iap-" + text);
    }
    ASSERT_TRUE(services.Switches().Arm("verdict,iapid=no,path=/prod/purchase"));
    // A fresh purchase token, so the ordinary verdict is Passed and only the missing iap id
    // differs. The switch's path matches as the beginning of /prod/purchase/make.
    const Reply bare = Make(token, "iap-9", "store-token-9");
    EXPECT_EQ(bare["status"], "Passed");
    EXPECT_TRUE(bare["iapId"].is_null());
    std::string error;
    // A text with a space in it is refused when the switch is armed, before any request is made.
    EXPECT_FALSE(services.Switches().Arm("verdict,text=a b", &error));
}

} // namespace
