/*
 * Checks how download addresses are built and signed, from the updater's provider down to the
 * policy maker and the cipher that it relies on. A fresh signing key is made for each test that
 * signs, and the policy is read back out of the finished address, so the tests see what a server
 * would see. Expiry times are compared with the platform clock, which one test moves by hand and
 * then puts back.
 */
#include "game/updater/secure_updates_url_provider.h"

#include "engine/updater/security/cipher.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/signing_key.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Game::UpdateSystem
{
namespace
{

using OrvelEngine::Security::Cipher;
using OrvelEngine::Security::CloudFrontSecurityProvider;
using testing::HasSubstr;
using testing::MatchesRegex;

// It has no slash at the end, because the provider puts one between the server and the path.
constexpr std::string_view Server = "http://127.0.0.1:8080/com.orvel.merge/prod/google";

/// The policy text of a query made by GeneratePolicyWithUrl.
nlohmann::json PolicyOf(const std::string& query)
{
    // Seven is the length of "Policy=". The value ends at the next "&", or at the end of the text
    // when there is none.
    std::string value = query.substr(query.find("Policy=") + 7);
    value = value.substr(0, value.find('&'));
    for (char& c : value)
    {
        // Undoes CloudFront's address-friendly spelling of Base64, which writes "+" as "-", "=" as
        // "_" and "/" as "~". Without this the text would not decode.
        c = c == '-' ? '+' : c == '_' ? '=' : c == '~' ? '/' : c;
    }
    const auto bytes = OrvelEngine::Security::FromBase64(value);
    return nlohmann::json::parse(std::string(bytes->begin(), bytes->end()));
}

TEST(SecureUpdatesUrlProviderTest, WithoutAKeyAddressesArePlainAndAskingForAPolicyAddsOnlyTheMark)
{
    SecureUpdatesUrlProvider provider({.contentServerUrl = std::string(Server)}, 60, "1.1.0.1/*");
    EXPECT_FALSE(provider.IsSigningEnabled());
    // The "?" stays even though no policy follows it, and only when a policy was asked for.
    EXPECT_EQ(provider.GetUrl("1.1.0.1/__info.json", true), std::string(Server) + "/1.1.0.1/__info.json?");
    EXPECT_EQ(provider.GetUrl("1.1.0.1/__info.json", false), std::string(Server) + "/1.1.0.1/__info.json");
    provider.UpdatePolicy();
    EXPECT_EQ(provider.Policy(), std::nullopt);
}

TEST(SecureUpdatesUrlProviderTest, WithAKeyOneGroupPolicyCoversThePathsAndIsRenewedOnRequest)
{
    const Testing::SigningKey key = Testing::MakeSigningKey();
    SecureUpdatesUrlProvider provider(
        {.contentServerUrl = std::string(Server), .keyPairId = key.idBase64, .encipheredKey = key.encipheredKey}, 60,
        "res/*");
    ASSERT_TRUE(provider.IsSigningEnabled());
    const std::string signedUrl = provider.GetUrl("res/pack_0123.zip", true);
    // The pattern must match the whole address. Leaving "+", "=" and "/" out of the values proves
    // that they were respelled for use in a query.
    EXPECT_THAT(signedUrl,
                MatchesRegex(std::string(Server) +
                             "/res/pack_0123.zip\\?Policy=[^&+=/]+&Signature=[^&+=/]+&Key-Pair-Id=" + key.id));
    const nlohmann::json policy = PolicyOf(signedUrl);
    const auto& statement = policy["Statement"][0];
    EXPECT_EQ(statement["Resource"], std::string(Server) + "/res/*");
    const std::int64_t expiry = statement["Condition"]["DateLessThan"]["AWS:EpochTime"];
    // Ticks count from the year 1, so the epoch's ticks are taken off before dividing down to Unix
    // seconds.
    const std::int64_t now = (Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // A lifetime of 60 minutes is 3600 seconds. The margin of 5 allows for the time that passes
    // between signing and reading the clock.
    EXPECT_NEAR(static_cast<double>(expiry - now), 3600.0, 5.0);

    // The stepped clock starts at the present moment and moves half an hour, so a policy renewed
    // with the same lifetime must end 1800 seconds after the first.
    Clock::UseSteppedTime(Clock::UtcNow());
    Clock::Advance(30 * 60);
    provider.UpdatePolicy();
    const std::int64_t renewed =
        PolicyOf(*provider.Policy())["Statement"][0]["Condition"]["DateLessThan"]["AWS:EpochTime"];
    EXPECT_NEAR(static_cast<double>(renewed - expiry), 1800.0, 5.0);
    // The clock is shared by the whole program, so it must run normally again for the tests that
    // follow.
    Clock::UseSystemTime();

    // Without a group, each address carries a policy of its own.
    SecureUpdatesUrlProvider single(
        {.contentServerUrl = std::string(Server), .keyPairId = key.idBase64, .encipheredKey = key.encipheredKey}, 60,
        std::nullopt);
    EXPECT_EQ(PolicyOf(single.GetUrl("a.version", true))["Statement"][0]["Resource"],
              std::string(Server) + "/a.version");
}

TEST(SecureUpdatesUrlProviderTest, AKeyThatCannotBeReadLeavesTheAddressesUnsigned)
{
    const Testing::SigningKey key = Testing::MakeSigningKey();
    Testing::ExpectError("The content server's signing key cannot be read, and its addresses go unsigned");
    // Each of these must fail when the key is read, the last one being the first half of a real
    // key.
    for (const std::string& damaged : {std::string("not Base64!"), std::string("bm90IHRoZSBrZXk="),
                                       key.encipheredKey.substr(0, key.encipheredKey.size() / 2)})
    {
        SCOPED_TRACE(damaged);
        SecureUpdatesUrlProvider provider(
            {.contentServerUrl = std::string(Server), .keyPairId = key.idBase64, .encipheredKey = damaged}, 60,
            "res/*");
        EXPECT_FALSE(provider.IsSigningEnabled());
        EXPECT_EQ(provider.GetUrl("res/pack_0123.zip", true), std::string(Server) + "/res/pack_0123.zip?");
    }
    // The error must not quote the key. The halved key begins with the same characters as the real
    // one, so a log line that repeated its input would be caught here.
    for (const std::string& line : Testing::LogLines("signing key cannot be read"))
    {
        EXPECT_THAT(line, testing::Not(HasSubstr(key.encipheredKey.substr(0, 16))));
    }
}

TEST(SecureUpdatesUrlProviderTest, PoliciesRefuseALifetimeNotAboveZeroOrAnExpiryNotInUtc)
{
    const Testing::SigningKey key = Testing::MakeSigningKey();
    const CloudFrontSecurityProvider provider(std::string(Server), "", key.idBase64, key.encipheredKey);
    Testing::ExpectError("CloudFrontSecurityProvider. Incorrect expiration time. 0");
    EXPECT_EQ(provider.GeneratePolicy("res/*", 0), std::nullopt);
    Testing::ExpectError("Required UTC date time.");
    // The ticks are the present time, so it is the Local kind alone that gets this refused.
    EXPECT_EQ(provider.GetSignedUrl("a", DateTime(Clock::UtcNow().Ticks(), DateTimeKind::Local)), std::nullopt);
    // With no policy text the address is still given, ending in a bare "?".
    EXPECT_EQ(provider.GetSignedUrl("a", std::optional<std::string>()), std::string(Server) + "/a?");

    const CloudFrontSecurityProvider unkeyed(std::string(Server), "");
    EXPECT_EQ(unkeyed.GetSignedUrl("a", 60), std::nullopt);
    // This class throws on an unreadable key, whereas SecureUpdatesUrlProvider logs the error and
    // carries on unsigned.
    EXPECT_THROW(CloudFrontSecurityProvider(std::string(Server), "", key.idBase64, "bm90IHRoZSBrZXk="),
                 std::runtime_error);
}

TEST(CipherTest, RoundTripsAndFallsBackToTheDefaultSaltForAShortOne)
{
    const Cipher cipher(std::optional<std::string_view>("some salt"));
    // The text mixes Cyrillic and Latin letters, so characters of more than one byte must survive
    // the round trip too.
    const auto hidden = cipher.Encrypt("Привет, key", "password");
    ASSERT_TRUE(hidden);
    EXPECT_NE(*hidden, "Привет, key");
    EXPECT_EQ(cipher.Decrypt(*hidden, "password"), "Привет, key");
    // A wrong password has to throw, so that a caller never takes garbage for the text.
    EXPECT_THROW(cipher.Decrypt(*hidden, "other"), std::runtime_error);
    EXPECT_EQ(cipher.Decrypt(*cipher.Encrypt("x", std::nullopt), ""), "x") << "no password is the empty one";
    EXPECT_EQ(cipher.Encrypt(std::nullopt, "p"), std::nullopt);

    Testing::ExpectError("Cipher. Incorrect salt length 4. The salt bytes must be at least 8 bytes.");
    // Four bytes are below the minimum of eight, so the default salt is used instead and the
    // object still works. A missing salt ends the same way.
    const Cipher shortSalt(std::optional<std::string_view>("abcd"));
    EXPECT_EQ(shortSalt.Salt(), Cipher::DefaultSalt());
    EXPECT_EQ(Cipher(std::optional<std::string_view>()).Salt(), Cipher::DefaultSalt());
}

} // namespace
} // namespace Game::UpdateSystem
