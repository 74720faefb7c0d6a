/*
 * Checks the path of a link from its text to what the player receives: parsing and check values,
 * gifts made from links and their queue, the handler that acts on each type, and in-app messages
 * whose buttons carry links. The fixture stores the mask and the seed in the settings, so links
 * built by its helpers are ones the parser accepts. Links reach the handler in three ways here: a
 * launch link followed by an app pause and resume, a direct call, or a message button. What has
 * been received or paid is kept in the save, while the queue lives in static state, so several
 * cases restart the game to tell the two apart.
 */
#include "engine/core/app_global.h"
#include "engine/core/i_app_main.h"
#include "engine/online/base64.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/records/gifts_db_access.h"
#include "engine/store/marketing/deeplink_provider.h"
#include "engine/store/marketing/in_app_messages_handler.h"
#include "game/data/game_remote_config.h"
#include "game/store/deeplink.h"
#include "game/store/game_deeplink_handler.h"
#include "game/store/gift.h"
#include "game/store/test_in_app_campaigns.h"
#include "platform/os/desktop.h"
#include "platform/os/launch_link.h"
#include "platform/os/settings.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Marketing
{
namespace
{

using Type = Deeplink::DeeplinkType;
// The fixture puts this seed and the mask below into the settings, and the helpers use the same
// pair, so both sides agree. The seed has to stay below two to the thirty-first, or no link can be
// signed with it.
constexpr std::uint32_t Seed = 0x5eed1234;
constexpr int Mask = 0xa7;

/// The clock stands at noon UTC on 1 June 2026.
constexpr const char* Now = "20260601120000";

class LinksTest : public EconomyTest
{
protected:
    LinksTest()
    {
        Settings::SetInt(Deeplink::MaskSetting, Mask);
        Settings::SetString(Deeplink::CheckSeedSetting, std::to_string(Seed));
        // The queue is static, so gifts left by an earlier test are taken out until GetNext gives
        // null.
        while (GiftQueue::GetNext())
        {
        }
    }

    // Scrambles first and then applies Base64, the reverse of what the parser undoes. The text is
    // taken by value because Scramble changes it in place. Encoding does not sign: a granting link
    // needs Checked inside it as well.
    static std::string Encoded(std::string text)
    {
        Deeplink::Scramble(text, Mask);
        return "c_" + Services::Base64Encode(text);
    }

    // The value covers the text to the left of `&crc=`, type name included, but not the `n_`
    // prefix or the scheme, which callers put in front. Anything appended after it is not covered.
    static std::string Checked(const std::string& text)
    {
        return text + "&crc=" + std::to_string(Deeplink::CheckValue(text, Seed));
    }

    // Uses an unsigned link on purpose: a gift can be made without a check value, and it is the
    // handler that refuses unsigned grants.
    static std::shared_ptr<Gift> GiftOf(const std::string& parameters)
    {
        return Gift::Create(Deeplink("n_gift?" + parameters));
    }
};

TEST_F(LinksTest, ABodyIsDecodedTypedAndSplitOrRefused)
{
    struct Case
    {
        std::string body;
        bool valid;
        Type type;
        std::string value;
        std::vector<std::string> keys;
    };
    Testing::AllowError("Deeplink");
    // The row that uses this drops the first five characters, "rwrd?", to get the expected value.
    // The check value therefore stays in the link's text, yet it is not listed among the keys.
    const std::string checked = Checked("rwrd?gold=5&diamonds=2");
    // A link whose type was recognized keeps that type even when its parameters are refused,
    // whereas an unreadable body or an unlisted name is Unknown. Names of types are matched in
    // lower case. Uri and Custom bodies are not split, so an address may contain `?` and `&`
    // freely.
    const std::vector<Case> cases = {
        {"n_gift?dt=20260601120000&gold=10", true, Type::Gift, "dt=20260601120000&gold=10", {"dt", "gold"}},
        {"n_link?https://example.org/a?b=1&c=2", true, Type::Uri, "https://example.org/a?b=1&c=2", {}},
        {"  n_cstm?open shop  ", true, Type::Custom, "open shop", {}},
        {"n_sale?offer=1", true, Type::Sale, "offer=1", {"offer"}},
        {Encoded("rwrd?gold=5"), true, Type::Reward, "gold=5", {"gold"}},
        {"n_" + checked, true, Type::Reward, checked.substr(5), {"gold", "diamonds"}},
        {"n_rwrd?gold=5&diamonds=2&crc=12", false, Type::Reward, "", {}},
        {"n_rwrd?gold=5&crc=x", false, Type::Reward, "", {}},
        {"n_rwrd?gold", false, Type::Reward, "", {}},
        {"n_rwrd?", false, Type::Reward, "", {}},
        {"n_rwrd?gold=5&gold=500", false, Type::Reward, "", {}},
        {"n_rwrd?&&gold=5&&", true, Type::Reward, "&&gold=5&&", {"gold"}},
        {"n_rwrd?gold==5", false, Type::Reward, "", {}},
        {"n_rwrd?=5", false, Type::Reward, "", {}},
        {"n_rwrd?gold=", false, Type::Reward, "", {}},
        {"n_rwrd?gold=5 000", false, Type::Reward, "", {}},
        // Far beyond any real link, as a server may send one: read to its end, without using up the stack.
        {"n_rwrd?gold=5&" + std::string(200000, 'k') + "=" + std::string(200000, 'v'),
         true,
         Type::Reward,
         "gold=5&" + std::string(200000, 'k') + "=" + std::string(200000, 'v'),
         {"gold", std::string(200000, 'k')}},
        {"N_link?https://example.org", false, Type::Unknown, "", {}},
        {"n_hello", false, Type::Unknown, "", {}},
        {"c_not*base64", false, Type::Unknown, "", {}},
        {"x_gift?dt=1", false, Type::Unknown, "", {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.body);
        const Deeplink link(test.body);
        EXPECT_EQ(link.IsValid(), test.valid);
        EXPECT_EQ(link.Type(), test.type);
        // A refused link is held to its validity and type alone; the empty value and keys in its
        // row are not compared.
        if (!test.valid)
        {
            continue;
        }
        EXPECT_EQ(link.Value(), test.value);
        std::vector<std::string> keys;
        // The comparison includes the order of the keys, which follows the link. A link without
        // parameters gives an empty list here.
        for (const auto& [key, value] : link.Data().value_or(Deeplink::Parameters{}))
        {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, test.keys);
    }
    EXPECT_EQ(Testing::LogCount("contains unnecessary space(s)"), 1);
    // The expected ones are exact because a single row causes each line: `c_not*base64` gives this
    // one and the next, `crc=12` the wrong value, and `crc=x` the value that is no number.
    EXPECT_EQ(Testing::LogCount("Deeplink: Converting string from Base64 caught error"), 1);
    EXPECT_EQ(Testing::LogCount("Deeplink 'c_not*base64' has wrong format!"), 1);
    EXPECT_EQ(Testing::LogCount("Deeplink: wrong crc!"), 1);
    EXPECT_EQ(Testing::LogCount("Deeplink: parsing crc value has failed!"), 1);
}

TEST_F(LinksTest, TheCheckValueIsOverTheUtf16UnitsOfTheText)
{
    // Holds 23 units: 17 Latin characters and signs, 4 Cyrillic letters, and a tree that takes two
    // units as a surrogate pair.
    const std::u16string units = u"rwrd?gold=5&from=Ёлка🎄";
    std::uint32_t expected = Seed;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        // Position plus unit is mixed in, so swapped characters change the result. The first 'r'
        // is 114 at index 0 and adds 114; the 'w' after it is 119 at index 1 and adds 120.
        expected ^= static_cast<std::uint32_t>(i) + units[i];
    }
    // The same text in UTF-8, written as bytes: 29 of them against 23 units. A value computed over
    // bytes would mix in other numbers at other positions and not match.
    const std::string text = "rwrd?gold=5&from=\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0\xf0\x9f\x8e\x84";
    EXPECT_EQ(Deeplink::CheckValue(text, Seed), expected);
    const Deeplink link("n_" + text + "&crc=" + std::to_string(expected));
    EXPECT_TRUE(link.IsValid());
    EXPECT_EQ(link.CheckedValue(), expected);
}

TEST_F(LinksTest, WithoutTheSharedValuesEncodedAndCheckedLinksAreRefused)
{
    const std::string encoded = Encoded("rwrd?gold=5");
    const std::string checked = "n_" + Checked("rwrd?gold=5");
    // Both links were built from the constants, so they are well formed; what is missing now is
    // the parser's side of the pair.
    Settings::DeleteKey(Deeplink::MaskSetting);
    Settings::DeleteKey(Deeplink::CheckSeedSetting);
    Testing::AllowError("Deeplink");
    EXPECT_FALSE(Deeplink(encoded).IsValid());
    EXPECT_FALSE(Deeplink(checked).IsValid());
    // A plain link without a check value needs neither setting. Valid means that it can be read,
    // not that it pays: the handler still refuses such a reward.
    EXPECT_TRUE(Deeplink("n_rwrd?gold=5").IsValid());
}

TEST_F(LinksTest, ASeedOfTwoToTheThirtyFirstOrMoreSignsNoLinkSinceNoneCouldCarryItsValue)
{
    EXPECT_EQ(Deeplink::Sign("rwrd?gold=5"), "n_" + Checked("rwrd?gold=5"));
    // This seed has its top bit set, since it is above 2147483648. The small numbers mixed in
    // cannot clear that bit, so every check value would be as large, and Sign gives an empty
    // string instead of a link that would be refused.
    Settings::SetString(Deeplink::CheckSeedSetting, "3000000000");
    EXPECT_EQ(Deeplink::Sign("rwrd?gold=5"), "");
}

TEST_F(LinksTest, AGiftIsMadeFromItsDateAndLifeAndIsValidOnlyForItsPlayerInTime)
{
    Testing::AllowError("Wrong date format");
    Testing::AllowError("Wrong expiration time format");
    Testing::AllowError("'dt' parameter doesn't exist");
    // A date is exactly 14 digits, from the year down to the second, and it doubles as the gift's
    // id.
    EXPECT_EQ(GiftOf("dt=2026060112000&gold=5"), nullptr) << "13 digits";
    // Digits appended to a taken gift's date would each make another id for it.
    for (const char* longer : {"202606011200000", "2026060112000000", "20260601120000000"})
    {
        EXPECT_EQ(GiftOf(std::string("dt=") + longer + "&gold=5"), nullptr) << longer;
    }
    // With its sign this is 14 characters long, so counting characters is not enough; they have to
    // be digits.
    EXPECT_EQ(GiftOf("dt=+2026060112000&gold=5"), nullptr);
    EXPECT_EQ(GiftOf("dt=-2026060112000&gold=5"), nullptr);
    EXPECT_EQ(GiftOf("dt=20261301120000&gold=5"), nullptr) << "month 13";
    EXPECT_EQ(GiftOf("dt=20260601120000&lt=soon&gold=5"), nullptr);
    // A life that is no number, or none, would never end.
    for (const char* life : {"nan", "inf", "-24", "-0.5"})
    {
        EXPECT_EQ(GiftOf(std::string("dt=20260601120000&lt=") + life + "&gold=5"), nullptr) << life;
    }
    EXPECT_EQ(GiftOf("gold=5"), nullptr);
    // `dev` is an instruction and not a reward, so this gift would be empty.
    EXPECT_EQ(GiftOf("dt=20260601120000&dev=1"), nullptr) << "nothing to give";
    // The opening quote in the pattern keeps the signed dates above out of the count, as their
    // sign stands between the quote and the digits.
    EXPECT_EQ(Testing::LogCount("Game.Marketing.Gift: Wrong date format: '2026060112000'!"), 1);
    EXPECT_EQ(Testing::LogCount("Game.Marketing.Gift: Wrong date format: '202606011200000'!"), 1);

    struct Case
    {
        std::string parameters;
        bool valid;
    };
    // The life `lt` is in hours and the clock stands at noon on 1 June. Sent at 12:01 the day
    // before, a gift of 24 hours has a minute left; sent at 12:00 it ends exactly now and is
    // already invalid. Without `lt` a gift does not expire, so the one from 2025 is still good. A
    // `uuid` that is not this player's makes the gift invalid, though it is still created.
    for (const Case& test : {
             Case{"dt=20260531120100&lt=24&gold=5", true},
             Case{"dt=20260531120000&lt=24&gold=5", false},
             Case{"dt=20250101000000&gold=5", true},
             Case{"dt=20260601110000&uuid=PLAYER-1&gold=5", true},
             Case{"dt=20260601110001&uuid=someone-else&gold=5", false},
         })
    {
        SCOPED_TRACE(test.parameters);
        const auto gift = GiftOf(test.parameters);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->IsValid(), test.valid);
        // The date, the life and the player id steer the gift and must not show up in what it
        // pays.
        EXPECT_EQ(gift->Reward()->ToString(), Types::Reward({{"gold", "5"}}, "gift").ToString());
    }
    EXPECT_EQ(GiftOf(std::string("dt=") + Now + "&gold=1")->Id(), 20260601120000);
}

TEST_F(LinksTest, AGiftIsQueuedOncePerRunAndPaysOncePerInstallation)
{
    const std::string parameters = std::string("dt=") + Now + "&gold=5";
    GiftQueue::Add(GiftOf(parameters));
    GiftQueue::Add(GiftOf(parameters));
    // A link that makes no gift yields null, and adding that must leave the queue as it was.
    GiftQueue::Add(nullptr);
    const auto gift = GiftQueue::GetNext();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(GiftQueue::Empty()) << "the repeat was dropped";

    // GetNext takes a gift out of the queue but its id stays known, so the same link opened again
    // while the gift is being shown is not queued twice. Remove is what forgets the id.
    GiftQueue::Add(GiftOf(parameters));
    EXPECT_TRUE(GiftQueue::Empty()) << "its id is still known";
    GiftQueue::Remove(gift->Id());
    GiftQueue::Add(GiftOf(parameters));
    EXPECT_FALSE(GiftQueue::Empty());
    GiftQueue::GetNext();
    GiftQueue::Remove(gift->Id());

    // Marks the id as received in the save. This outlasts the restart, unlike the queue's
    // knowledge of the id, which Remove has just cleared.
    gift->Store();
    RestartAfter(1);
    const auto again = GiftOf(parameters);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsValid()) << "received before";
    again->Store();
}

TEST_F(LinksTest, AGiftWaitingWhileTheSaveReceivedItPaysNothing)
{
    // Queued, then the game restarts on a save that has received the gift meanwhile, as a cloud copy put in place
    // from a device that claimed it; and a second copy of the gift that waited beside the one claimed.
    GiftQueue::Add(GiftOf("dt=20260601101500&gold=5"));
    RestartAfter(1);
    // Writes the id to the save directly, past the waiting gift, which therefore has no notice of
    // it.
    DataAccessLayer::GiftsDbAccess::StoreGift(20260601101500);
    const std::int64_t gold = Balance(CurrencyType::Gold);
    const auto waiting = GiftQueue::GetNext();
    ASSERT_NE(waiting, nullptr);
    // Claim has to look at the save at the moment of paying; a validity worked out when the gift
    // was queued would be out of date.
    EXPECT_FALSE(waiting->Claim());
    EXPECT_EQ(Balance(CurrencyType::Gold), gold);
    GiftQueue::Remove(waiting->Id());

    const auto claimed = GiftOf("dt=20260601103000&gold=5");
    // Two objects with one id, both made before either is claimed. The first claim records the id,
    // and that record stops the second.
    const auto copy = GiftOf("dt=20260601103000&gold=5");
    EXPECT_TRUE(claimed->Claim());
    EXPECT_FALSE(copy->Claim());
    EXPECT_FALSE(copy->IsValid());
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 5);
}

TEST_F(LinksTest, LinkRewardsBeyondTheLimitsAreRefused)
{
    struct Case
    {
        std::string parameters;
        bool made;
    };
    // The limits themselves are allowed: 10 chests and 100000 gold pass, one more of either is
    // refused. No gift is made at all in that case, rather than one cut down to the limit.
    for (const Case& test : {
             Case{R"(lootbox={"Cards2":10})", true},
             Case{R"(lootbox={"Cards2":11})", false},
             Case{"gold=100000", true},
             Case{"gold=100001", false},
             Case{"inf_energy=1000000", false},
         })
    {
        SCOPED_TRACE(test.parameters);
        EXPECT_EQ(GiftOf(std::string("dt=") + Now + "&" + test.parameters) != nullptr, test.made);
    }
    Settings::SetInt("LinkRewardMaxLootBoxes", 20);
    // The same 11 chests were refused in the table above, where the limit was still 10.
    EXPECT_NE(GiftOf(std::string("dt=") + Now + R"(&lootbox={"Cards2":11})"), nullptr) << "the limit is a setting";
}

TEST_F(LinksTest, TheHandlerActsOnEachTypeAndOpensOnlyWebAddresses)
{
    IAppMain* app = Container::Get<IAppMain>();
    auto provider = std::make_shared<OrvelEngine::Marketing::DeeplinkProvider>();
    auto messages = std::make_shared<DesktopInAppMessages>();
    auto inApp = std::make_shared<OrvelEngine::Marketing::InAppMessagesHandler>(messages);
    GameDeeplinkHandler handler(provider, inApp);
    provider->OneTimeInit();

    // Imitates the player leaving the game, tapping a link and coming back: the link is in place
    // before the resume that makes the provider look at it.
    const auto resumeWith = [app](const std::string& uri) {
        LaunchLink::Set(uri);
        app->OnApplicationPauseEvent.Invoke(true);
        app->OnApplicationPauseEvent.Invoke(false);
    };

    const std::int64_t gold = Balance(CurrencyType::Gold);
    const std::string reward = "MG://n_" + Checked("rwrd?gold=7");
    resumeWith(reward);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 7) << "the scheme in any case";
    resumeWith(reward);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 7) << "the same link, resumed again";
    // The provider keeps the link as it arrived, with the scheme in its original case.
    EXPECT_EQ(provider->LaunchDeeplink(), reward);

    // A new provider, as after a soft restart, does not pass the last link on again.
    handler.Dispose();
    provider->Dispose();
    auto next = std::make_shared<OrvelEngine::Marketing::DeeplinkProvider>();
    GameDeeplinkHandler nextHandler(next, inApp);
    next->OneTimeInit();
    // The launch link is still the reward of the previous provider. If the new one took it for
    // unseen, this resume would hand it to the handler again.
    app->OnApplicationPauseEvent.Invoke(false);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 7);

    resumeWith("mg://n_" + Checked(std::string("gift?dt=") + Now + "&diamonds=3"));
    ASSERT_FALSE(GiftQueue::Empty());
    // The handler queues a gift and does not pay it: the diamonds come when somebody claims it.
    EXPECT_TRUE(GiftQueue::GetNext()->IsValid());

    // Remembered so that the loop can tell a refused address from an opened one: for these schemes
    // the last opened address must not change.
    const std::string opened = Desktop::LastOpenedUrl();
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c"})
    {
        resumeWith(std::string("mg://n_link?") + address);
        EXPECT_EQ(Desktop::LastOpenedUrl(), opened) << address;
    }
    resumeWith("mg://n_link?https://example.org/page?a=1&b=2");
    EXPECT_EQ(Desktop::LastOpenedUrl(), "https://example.org/page?a=1&b=2");

    resumeWith("mg://n_cstm?open shop");
    EXPECT_EQ(Testing::LogCount("Deeplink 'open shop' is not handled!"), 1);
    Testing::ExpectError("Unknown deeplink type: 'Sale', 'offer=1'!");
    resumeWith("mg://n_sale?offer=1");
    resumeWith("https://example.org/not-ours");
    // The eight are one reward, one gift, three refused addresses, one opened address, one custom
    // and one sale link. The repeated reward, the resume under the new provider and the link of
    // another scheme add nothing.
    EXPECT_EQ(Testing::LogCount("HandleDeeplink: "), 8) << "a link of another scheme is ignored";
    nextHandler.Dispose();
    next->Dispose();
}

TEST_F(LinksTest, OnlyACheckedGiftOutsideTheSandboxAsksToBecomeADevelopmentBuild)
{
    // Neither a provider nor a message handler is needed, as the bodies are passed to
    // HandleDeeplink directly.
    GameDeeplinkHandler handler(nullptr, nullptr);
    Testing::AllowError("Handler for reward type 'dev' is not implemented");
    const std::string gift = std::string("gift?dt=") + Now + "&diamonds=1";
    struct Case
    {
        std::string body;
        bool asks;
    };
    // The request needs a gift that pays something, with `dev` equal to 1 and inside the checked
    // text. `dev=01` counts as 1, while `dev=2`, a `dev` added after the check value, a gift with
    // nothing but `dev` and a reward link do not ask.
    for (const Case& test : {
             Case{"n_" + Checked(gift + "&dev=1"), true},
             Case{Encoded(Checked(gift + "&dev=01")), true},
             Case{"n_" + gift + "&dev=1", false},
             Case{"n_" + Checked(gift) + "&dev=1", false},
             Case{"n_" + Checked(gift + "&dev=2"), false},
             Case{"n_" + Checked(std::string("gift?dt=") + Now + "&dev=1"), false},
             Case{"n_" + Checked("rwrd?diamonds=1&dev=1"), false},
         })
    {
        SCOPED_TRACE(test.body);
        // On this platform the request shows as a log line about a function that is not there, so
        // counting that line tells whether the handler asked.
        const int asked = Testing::LogCount("extern_ScheduleConvertToDevBuild not found");
        handler.HandleDeeplink(test.body);
        EXPECT_EQ(Testing::LogCount("extern_ScheduleConvertToDevBuild not found"), asked + (test.asks ? 1 : 0));
    }
    AppGlobal::SetIsSandbox(true);
    const int asked = Testing::LogCount("extern_ScheduleConvertToDevBuild not found");
    handler.HandleDeeplink("n_" + Checked(gift + "&dev=1"));
    EXPECT_EQ(Testing::LogCount("extern_ScheduleConvertToDevBuild not found"), asked) << "already one";
    // The flag is global, so it is put back for the tests that follow.
    AppGlobal::SetIsSandbox(false);
    handler.Dispose();
}

TEST_F(LinksTest, AGrantingLinkPaysOnlyWithAValidCheckValueAndOnlyOnce)
{
    auto provider = std::make_shared<OrvelEngine::Marketing::DeeplinkProvider>();
    // Held by pointer so that it can be destroyed before the restart further down.
    auto handler = std::make_unique<GameDeeplinkHandler>(provider, nullptr);
    provider->OneTimeInit();
    const auto open = [](const std::string& uri) {
        LaunchLink::Set(uri);
        Container::Get<IAppMain>()->OnApplicationPauseEvent.Invoke(true);
        Container::Get<IAppMain>()->OnApplicationPauseEvent.Invoke(false);
    };
    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);

    // Unsigned, or with parameters that the check value does not cover: refused, one line each, no gift queued.
    const std::string signedLink = Checked("rwrd?diamonds=50");
    // The four bodies are an unsigned reward, an unsigned gift, a signed reward with more gold
    // added behind its check value, and an encoded reward without one.
    for (const std::string& body :
         {std::string("n_rwrd?diamonds=50000"), std::string("n_gift?dt=") + Now + "&diamonds=50",
          "n_" + signedLink + "&gold=50000", Encoded("rwrd?diamonds=50")})
    {
        SCOPED_TRACE(body);
        const int refused = Testing::LogCount("without a valid check value");
        open("mg://" + body);
        EXPECT_EQ(Testing::LogCount("without a valid check value"), refused + 1);
    }
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds);
    EXPECT_TRUE(GiftQueue::Empty());

    // Signed, it pays once: under either scheme, plain or encoded, with other links between, and in a new process.
    open("mg://n_" + signedLink);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 50);
    open("MG://n_" + signedLink);
    // The provider skips a link equal to the last one it passed on. With another link between, the
    // repeat below reaches the handler, and it is the record of paid links that refuses it.
    open("mg://n_link?https://example.org/");
    open("mg://n_" + signedLink);
    open("mg://" + Encoded(signedLink));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 50);
    // Nor under another spelling of the same grant, each signed: empty pieces, leading zeros, a sign, the name's
    // case, another order.
    for (const char* spelling : {"rwrd?diamonds=50&", "rwrd?diamonds=50&&", "rwrd?&diamonds=50", "rwrd?diamonds=050",
                                 "rwrd?diamonds=+50", "rwrd?Diamonds=50"})
    {
        // Each spelling is a different text and so carries a check value of its own, valid in
        // itself. They are recognized as paid because the record is of the grant: `+50`, `050` and
        // `50` are all 50 diamonds.
        open("mg://n_" + Checked(spelling));
        EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 50) << spelling;
    }
    // Nor with a name given again in another case, or beside a parameter that grants nothing: such a link is
    // refused.
    Testing::AllowError("Deeplink: Couldn't parse parameters");
    Testing::AllowError("has wrong format");
    Testing::AllowError("reward key");
    Testing::AllowError("reward type");
    Testing::AllowError("is not valid");
    // One bad parameter refuses the whole link. Paying the good part would turn every such
    // addition into a new grant of the same diamonds.
    for (const char* spelling :
         {"rwrd?diamonds=25&Diamonds=25", "rwrd?diamonds=50&DIAMONDS=0", "rwrd?diamonds=50&gold=0",
          "rwrd?diamonds=50&gold=-1", "rwrd?diamonds=50&gold=x", "rwrd?diamonds=50&gold=1.5",
          "rwrd?diamonds=50&gold=99999999999", "rwrd?diamonds=50&zz=1", "rwrd?diamonds=50&lootbox={}"})
    {
        open("mg://n_" + Checked(spelling));
        EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 50) << spelling;
    }
    // A chest by its type's name or number, named twice, or beside a chest of none: the same grant.
    Testing::AllowError("closeup handler");
    const std::size_t boxes = lootBoxes->Queued().size();
    for (const char* spelling : {R"(rwrd?lootbox={"Cards2":2})", R"(rwrd?lootbox={"2":2})",
                                 R"(rwrd?lootbox={"Cards2":1,"2":1})", R"(rwrd?lootbox={"Cards2":2,"Cards4":0})"})
    {
        open("mg://n_" + Checked(spelling));
        // The first spelling queues two chests and the other three nothing, so the total stays at
        // two more than before. "Cards2" and "2" name one type, one and one of it make two, and
        // zero of "Cards4" adds nothing to the grant.
        EXPECT_EQ(lootBoxes->Queued().size(), boxes + 2) << spelling;
    }
    // Gold together with diamonds is another grant than the 50 diamonds alone, so it pays and
    // brings the total to 100. The line below has the same amounts in another order and with
    // leading zeros, and pays nothing.
    open("mg://n_" + Checked("rwrd?gold=1&diamonds=50"));
    open("mg://n_" + Checked("rwrd?diamonds=050&gold=01"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 100) << "two grants, each paid once, in any order";
    open("mg://n_" + Checked("rwrd?diamonds=51"));
    // 50, 50 and 51 make 151.
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 151) << "another signed link pays";

    handler.reset();
    provider->Dispose();
    RestartAfter(1);
    // After the restart nothing in the provider or the handler remembers the earlier links; what
    // refuses them now is the save.
    auto next = std::make_shared<OrvelEngine::Marketing::DeeplinkProvider>();
    GameDeeplinkHandler nextHandler(next, nullptr);
    next->OneTimeInit();
    open("mg://n_link?https://example.org/");
    open("mg://n_" + signedLink);
    open("mg://n_" + Checked("rwrd?diamonds=0050&&"));
    // A save of an older version kept a paid link under the text as it was spelt.
    ASSERT_TRUE(DataRequesterLocal::Instance()->ExecuteNamed("PaidLinkAdd", "rwrd?diamonds=052", 0));
    open("mg://n_" + Checked("rwrd?diamonds=052"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 151) << "paid in the run before";
    nextHandler.Dispose();
    next->Dispose();
}

TEST_F(LinksTest, ATestMessageIsShownOnceAndItsButtonIsALink)
{
    auto messages = std::make_shared<DesktopInAppMessages>();
    OrvelEngine::Marketing::InAppMessagesHandler inApp(messages);
    std::vector<std::string> heard;
    inApp.OnShowAction.AddListener(messages.get(), [&heard] { heard.push_back("show"); });
    inApp.OnDismissAction.AddListener(messages.get(), [&heard] { heard.push_back("dismiss"); });
    inApp.OnButtonAction.AddListener(messages.get(), [&heard](const std::string& link) { heard.push_back(link); });
    Callback<void()> tap;
    // Shows nothing and keeps the button's callback, so the message stays open until the test
    // calls `tap`.
    DesktopInAppMessages::SetPresenter(
        [&tap](const InAppMessage&, Callback<void()> onButton, Callback<void()>) { tap = std::move(onButton); });

    // The second field is the level a player needs. At level 3 the first campaign is passed over,
    // since it needs 9, and "spring" is shown although it comes later in the list.
    const std::vector<InAppMessage> campaigns = {
        {"later", 9, "Later", "Not yet", "OK", "n_rwrd?gold=1"},
        {"spring", 1, "Spring", "A present", "Take it", "n_rwrd?gold=5"},
    };
    EXPECT_TRUE(messages->ShowNext(campaigns, 3));
    EXPECT_FALSE(messages->ShowNext(campaigns, 3)) << "one at a time";
    tap();
    // A tap reports the link first and the dismissal after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "n_rwrd?gold=5", "dismiss"}));
    // "spring" has been shown and "later" still needs level 9, so there is nothing left for level
    // 3.
    EXPECT_FALSE(messages->ShowNext(campaigns, 3)) << "each once";
    EXPECT_TRUE(messages->WasShown("spring"));
    EXPECT_TRUE(messages->ShowNext(campaigns, 9));
    // The presenter is static, and this one refers to a local variable of the test.
    DesktopInAppMessages::SetPresenter({});
}

/// Remote values that the test sets.
class FixedRemoteConfig final : public IGameRemoteConfig
{
public:
    const Parameters& Defaults() const override { return values; }
    void AddParameter(const std::string& key, const DbValue& value) override { values.insert_or_assign(key, value); }
    Routine<> FetchDataAsync() override { co_return; }
    std::vector<std::string> GetKeysByPrefix(std::string_view) const override { return {}; }
    IOrvelEvent<>& OnActivateNewConfig() override { return activated; }

private:
    // A key that was not set gives an empty value, and the requested kind is not consulted, so a
    // test has to add its values in the right type.
    DbValue Read(std::string_view key, DbValue::Kind) const override
    {
        const auto found = values.find(std::string(key));
        return found != values.end() ? found->second : DbValue();
    }

    Parameters values;
    OrvelEvent<> activated;
};

TEST_F(LinksTest, ATestMessageButtonDeliversItsGift)
{
    auto config = std::make_shared<FixedRemoteConfig>();
    // The list mixes one complete campaign with an entry that has just a level and with a bare
    // number, to show that entries which are no campaigns are passed over without spoiling the
    // rest.
    config->AddParameter(TestInAppCampaigns::RemoteKey,
                         std::string(R"([{"id":"welcome","min_level":1,"title":"Hello","text":"A present",)") +
                             R"("button":"Take it","link":"n_)" + Checked("gift?dt=20260601090000&diamonds=4") +
                             R"("},)" + R"({"min_level":1}, 7])");
    // Registered before the campaigns object is made, so that this configuration is the one it
    // finds.
    Container::Register<IGameRemoteConfig>(config);
    TestInAppCampaigns campaigns;
    GameDeeplinkHandler handler(nullptr, campaigns.Handler());
    // Presses the button within the call that shows the message, so the link has been handled and
    // the gift queued by the time ShowNext returns.
    DesktopInAppMessages::SetPresenter([](const InAppMessage& message, Callback<void()> onButton, Callback<void()>) {
        EXPECT_EQ(message.title, "Hello");
        onButton();
    });

    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);
    EXPECT_TRUE(campaigns.ShowNext());
    const auto gift = GiftQueue::GetNext();
    ASSERT_NE(gift, nullptr);
    // The button's link is signed, and still it only queues the gift; the balance moves with this
    // claim.
    EXPECT_TRUE(gift->Claim());
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 4);
    EXPECT_FALSE(gift->Claim()) << "a claimed gift is no longer valid";
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 4);
    EXPECT_FALSE(campaigns.ShowNext()) << "shown once; the others have no id";
    DesktopInAppMessages::SetPresenter({});
    handler.Dispose();
}

} // namespace
} // namespace Game::Marketing
