/*
 * Checks signing in through Google, Apple and Facebook, the Facebook profile picture with its
 * cache, and the desktop SDK that signs in against local services. A Journal listens to a sign-in
 * system and records its events as words, so the tests compare whole sequences, not just final
 * states. Fake clients supply the answers of the outside SDKs and can hold them back, which lets a
 * test log out or switch accounts while one is on its way. The picture tests download from real
 * local services, so they step frames until an answer arrives. Settings and the cache folder carry
 * state from one sign-in object to the next, as between two runs of the game.
 */
#include "engine/core/app_global.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/online/social/facebook.h"
#include "engine/online/social/google_sign_in.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/sprite.h"
#include "platform/json/json.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/services/social_sdk.h"
#include "tests/support/fake_social_sdk.h"
#include "tests/support/jpeg.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"
#include "tools/services/avatars.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace OrvelEngine::Social
{
namespace
{

using Testing::FakeGoogleClient;
using Testing::FakeSocialSdk;

/// Records what a sign-in system raises, in order.
struct Journal : Object
{
    // Adds to lines without clearing them, so a test that watches a second system clears them
    // first. The listeners point to this journal, which must therefore live as long as the system
    // can raise events.
    void Watch(IAuthenticationSystem& system)
    {
        system.OnBeforeLogIn().AddListener(this, [this] { lines.push_back("before"); });
        system.OnAuthEvent().AddListener(this, [this](AuthResult result) { lines.push_back(EnumName(result)); });
        system.OnLogOut().AddListener(this, [this] { lines.push_back("logout"); });
        system.OnProfileLoaded().AddListener(
            this, [this](bool loaded) { lines.push_back(loaded ? "profile" : "no profile"); });
    }

    std::vector<std::string> lines;
};

class SignInTest : public Testing::PlatformTest
{
protected:
    // The override belongs to Device and not to the fixture, so left in place it would reach the
    // next test.
    ~SignInTest() override { Device::OverrideReachability(std::nullopt); }

    /// For answers from the local services, which take time of the machine's own clock.
    static bool StepUntilAnswered(const std::function<bool()>& condition)
    {
        // Gives up after ten seconds and returns false, so a missing answer fails the test instead
        // of hanging it. The condition is tested before the first step, so an answer that is
        // already there costs no frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
            {
                return false;
            }
            StepFrames();
            // Frames alone would pass faster than the services can answer, so each round gives
            // them two milliseconds of real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static void GoOffline() { Device::OverrideReachability(NetworkReachability::NotReachable); }
    static void GoOnline() { Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork); }

    Journal journal;
};

TEST_F(SignInTest, GoogleKeepsItsAccountAcrossRunsUntilLogOut)
{
    auto client = std::make_shared<FakeGoogleClient>();
    client->answer.userId = "123456789012345678901";
    {
        // This object ends with the block; the one built after it stands for the next run of the
        // game, with the same client and settings.
        GoogleSignIn google(client);
        EXPECT_FALSE(google.IsLoggedIn());
        journal.Watch(google);
        google.Login();
        // Google reports the profile before the success, while Facebook below reports it after.
        EXPECT_THAT(journal.lines, testing::ElementsAre("before", "profile", "Success"));
        // The id finds the cloud copy, so the log shows only its end.
        EXPECT_EQ(Testing::LogCount("SignIn Succeeded ...8901"), 1);
        EXPECT_EQ(Testing::LogCount("123456789012345678901"), 0);
    }

    GoogleSignIn again(client);
    ASSERT_TRUE(again.IsLoggedIn());
    EXPECT_EQ(again.Profile()->UserId(), "123456789012345678901");
    // Still one sign-in: the second object took the account from the settings and did not ask the
    // client.
    EXPECT_EQ(client->signIns, 1);

    client->answer = {.statusCode = IGoogleSignInClient::CancelledStatus};
    journal.lines.clear();
    journal.Watch(again);
    again.Login();
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Cancel"));
    // Cancelling a new sign-in leaves the earlier account in place.
    EXPECT_TRUE(again.IsLoggedIn());

    // Ended as the client drops the account, the game must come up signed out, not signed in to an account that the
    // client no longer holds, whose cloud copy its uploads would go on to overwrite.
    std::optional<bool> keptWhenTheClientDropsIt;
    // The hook runs while the client signs out and notes whether the id is still stored. The
    // optional tells a hook that did not run (empty) from one that found the key gone (false).
    client->onSignOut = [&] { keptWhenTheClientDropsIt = Settings::HasKey(GoogleSignIn::UserIdPrefsKey); };
    again.LogOut();
    EXPECT_EQ(keptWhenTheClientDropsIt, false);
    EXPECT_FALSE(again.IsLoggedIn());
    EXPECT_FALSE(Settings::HasKey(GoogleSignIn::UserIdPrefsKey));
    // The profile keeps its id after the log-out, so it cannot be used to tell whether somebody is
    // signed in; IsLoggedIn can.
    EXPECT_EQ(again.Profile()->UserId(), "123456789012345678901");
    EXPECT_EQ(client->signOuts, 1);
}

TEST_F(SignInTest, GoogleFailuresAreReportedAndStoreNothing)
{
    auto client = std::make_shared<FakeGoogleClient>();
    client->answer = {.statusCode = 7, .message = "network error"};
    GoogleSignIn google(client);
    journal.Watch(google);
    Testing::ExpectError("SignIn failed: network error");
    google.Login();
    // The error comes without a profile event, so a listener cannot count on one after each
    // sign-in.
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Error"));
    EXPECT_FALSE(Settings::HasKey(GoogleSignIn::UserIdPrefsKey));
}

TEST_F(SignInTest, GoogleSignsInAsTheDeviceOnlyUnderTheDevelopmentSetting)
{
    auto client = std::make_shared<FakeGoogleClient>();
    client->answer = {.statusCode = IGoogleSignInClient::CancelledStatus};
    GoogleSignIn google(client);
    google.Login();
    EXPECT_FALSE(google.IsLoggedIn());
    EXPECT_EQ(client->signIns, 1);

    // With the setting on, the id is made from the device's name and the client is not asked, so
    // signIns stays at 1.
    Settings::SetInt(GoogleSignIn::DevelopmentAccountSetting, 1);
    google.Login();
    EXPECT_EQ(google.UserId(), "gid." + Device::Name());
    EXPECT_EQ(client->signIns, 1);
}

TEST_F(SignInTest, AppleRefusesEverythingWithOneErrorLineEach)
{
    AppleSignIn apple;
    journal.Watch(apple);
    // One text covers both calls, and the count of 2 at the end shows that Login and LogOut each
    // wrote it once. Neither raises an event, not even the one before a log-in.
    Testing::ExpectError("Feature is not available (needed iOS >= 13)");
    apple.Login();
    apple.LogOut();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(apple.IsAvailable());
    EXPECT_EQ(Testing::LogCount("Feature is not available"), 2);
}

class FacebookTest : public SignInTest
{
protected:
    // The sdk member has its initialiser and so exists by now. Being online is part of the setup
    // because an offline log-in brings no profile.
    FacebookTest()
    {
        sdk->loginAnswer.accessToken = Platform::SocialAccessToken{"1234567890123456", "token"};
        GoOnline();
    }

    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
};

TEST_F(FacebookTest, PermissionsChooseTheKindOfLogIn)
{
    Facebook facebook(sdk, false);
    // A single publish permission in the list makes it a publish log-in. Login without a list is a
    // read log-in that asks for public_profile and email.
    facebook.Login(std::vector<std::string>{"public_profile", "publish_actions"});
    facebook.Login(std::vector<std::string>{"public_profile"});
    facebook.Login();
    StepFrames();
    EXPECT_THAT(sdk->logInKinds, testing::ElementsAre("publish", "read", "read"));
    EXPECT_THAT(sdk->logInPermissions.back(), testing::ElementsAre("public_profile", "email"));
}

TEST_F(FacebookTest, TheIdIsStoredAtLogInAndRemovedAtLogOut)
{
    // The id here differs from the one in the access token, so the checks below can tell which of
    // the two ends up where.
    sdk->graphAnswers["/me"] = {.rawResult = R"({"id":"999","name":"Ann Lee","first_name":"Ann"})",
                                .result = ParseJson(R"({"id":"999","name":"Ann Lee","first_name":"Ann"})").ValueOr({})};
    Facebook facebook(sdk, false);
    journal.Watch(facebook);
    facebook.Login();
    StepFrames();
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Success", "profile"));
    EXPECT_EQ(Settings::GetString(Facebook::UserIdPrefsKey), "1234567890123456");
    // The profile takes the answer's id; the system keeps the one of the log-in.
    EXPECT_EQ(facebook.Profile()->UserId(), "999");
    EXPECT_EQ(facebook.UserId(), "1234567890123456");
    EXPECT_EQ(facebook.Profile()->Name(), "Ann Lee");

    facebook.LogOut();
    EXPECT_FALSE(Settings::HasKey(Facebook::UserIdPrefsKey));
    EXPECT_FALSE(facebook.Profile()->Name());
    EXPECT_EQ(sdk->logOuts, 1);
    // Logging out twice leaves a line in the log and raises no second logout event.
    facebook.LogOut();
    EXPECT_EQ(Testing::LogCount("User is not logged in"), 1);
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Success", "profile", "logout"));
}

TEST_F(FacebookTest, EveryLogInEndsWithAnAnswer)
{
    // The answer is what the SDK hands back, while loggedInAfter is what it says about itself
    // afterwards; an access token counts just when both agree.
    struct Case
    {
        const char* what;
        Platform::SocialLoginResult answer;
        bool loggedInAfter;
        bool online;
        std::vector<std::string> expected;
    };
    const Platform::SocialAccessToken token{"1234567890123456", "token"};
    const std::vector<Case> cases{
        {"cancelled", {.cancelled = true}, true, true, {"before", "Cancel"}},
        {"refused", {.error = "denied"}, true, true, {"before", "Error"}},
        {"nobody logged in after all", {.accessToken = token}, false, true, {"before", "Error"}},
        {"offline profile", {.accessToken = token}, true, false, {"before", "Success", "no profile"}},
    };
    // This line ends with the error text of the refused case, so the other three rounds do not
    // write it.
    Testing::AllowError("Login access token is null. denied");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each round begins with empty settings, since an id left from an earlier one would spoil
        // the check of UserIdPrefsKey at the end.
        Settings::DeleteAll();
        test.online ? GoOnline() : GoOffline();
        sdk->loginAnswer = test.answer;
        sdk->loggedInAfter = test.loggedInAfter;
        sdk->loggedIn = false;
        Facebook facebook(sdk, false);
        Journal watched;
        watched.Watch(facebook);
        facebook.Login();
        StepFrames();
        EXPECT_EQ(watched.lines, test.expected);
        // The offline case alone has more than two events. Its id is stored although no profile
        // came, because the log-in itself succeeded.
        EXPECT_EQ(Settings::HasKey(Facebook::UserIdPrefsKey), test.expected.size() > 2);
    }
}

TEST_F(FacebookTest, AProfileAnswerCountsOnlyForTheLogInThatAskedForIt)
{
    // Builds the raw text and the parsed form from the same JSON, so the two cannot disagree.
    const auto profileOf = [](const char* id, const char* name) {
        const Json answer{{"id", id}, {"name", name}};
        return Platform::SocialGraphResult{.rawResult = DumpJson(answer), .result = answer};
    };
    // Graph answers now wait for ReleaseGraphAnswers, which lets the test put a log-out or another
    // log-in between question and answer.
    sdk->holdGraphAnswers = true;
    sdk->graphAnswers["/me"] = profileOf("111", "Ann Lee");
    Facebook facebook(sdk, false);
    journal.Watch(facebook);

    // Signed out while Ann's profile was on its way: it neither fills the profile nor reports one.
    facebook.Login();
    // The log-in has been answered by now, as the journal shows Success before logout; just the
    // profile is still on its way.
    facebook.LogOut();
    sdk->ReleaseGraphAnswers();
    EXPECT_FALSE(facebook.Profile()->UserId());
    EXPECT_FALSE(facebook.Profile()->Name());
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Success", "logout"));

    // Switched to Bob while Ann's answer, a failure this time, was on its way: it must not end Bob's log-in.
    journal.lines.clear();
    // Set before the log-in that asks for it and replaced before Bob's, so both answers are
    // waiting when they are released together.
    sdk->graphAnswers["/me"] = {.error = "timed out"};
    facebook.Login();
    facebook.LogOut();
    sdk->loginAnswer.accessToken = Platform::SocialAccessToken{"2222222222222222", "token"};
    sdk->graphAnswers["/me"] = profileOf("222", "Bob Ray");
    facebook.Login();
    sdk->ReleaseGraphAnswers();
    EXPECT_EQ(facebook.Profile()->Name(), "Bob Ray");
    EXPECT_EQ(facebook.UserId(), "2222222222222222");
    // Had Ann's failure been taken for Bob's, a no profile would stand among the last events.
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Success", "logout", "before", "Success", "profile"));
}

TEST_F(FacebookTest, GameInitReportsTheSdkOnceAndASoftRestartFindsItReady)
{
    // The SDK now stays uninitialised until CompleteInit, as one that needs time to start.
    sdk->initializeAtOnce = false;
    std::vector<bool> reports;
    {
        Facebook facebook(sdk, false);
        facebook.OnSdkInitComplete().AddListener(&journal, [&reports](bool ready) { reports.push_back(ready); });
        facebook.OnGameInit();
        sdk->CompleteInit();
        EXPECT_TRUE(facebook.IsInitialized());
        EXPECT_TRUE(sdk->webShare);
    }
    Facebook restarted(sdk, false);
    EXPECT_TRUE(restarted.IsInitialized());
    restarted.OnSdkInitComplete().AddListener(&journal, [&reports](bool ready) { reports.push_back(ready); });
    restarted.OnGameInit();
    // The value does not tell success from failure: the first run ended initialised too and still
    // reported false. The restarted object found the SDK ready before OnGameInit and reported
    // true.
    EXPECT_THAT(reports, testing::ElementsAre(false, true));
    // The SDK outlives the first Facebook object, so it is initialised once but activated in both
    // runs.
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->activations, 2);
}

TEST_F(FacebookTest, AppEventsAndPurchasesAreChecked)
{
    Facebook facebook(sdk, false);
    auto table = std::make_shared<ValueTable>();
    table->Set("level", 3);
    table->Set("chain", "flowers");
    facebook.LogAppEvent("mst_level", table);
    // A null table is refused with this line and sends nothing, so events keeps its one entry from
    // the call above.
    Testing::ExpectError("LogAppEvent. Lua table is null");
    facebook.LogAppEvent("mst_level", nullptr);
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].second.at("level"), 3);
    EXPECT_EQ(sdk->events[0].second.at("chain"), "flowers");

    Analytics::AnalyticsEvent unpaid("purchase");
    unpaid.AddMetric("Price", 0).AddAttribute("Currency", "USD");
    // This one has a price of 1.99 and lacks the currency, while unpaid has the currency and a
    // price of 0. Each fails one check, so each expects its own error line.
    Analytics::AnalyticsEvent unpriced("purchase");
    unpriced.AddMetric("Price", 1.99);
    Analytics::AnalyticsEvent paid("purchase");
    paid.AddMetric("Price", 1.99).AddAttribute("Currency", "USD");
    Testing::ExpectError("SendPurchaseEvent: Incorrect cost value 0");
    Testing::ExpectError("SendPurchaseEvent: Currency value is null or empty");
    facebook.LogPurchaseEvent(unpaid);
    facebook.LogPurchaseEvent(unpriced);
    facebook.LogPurchaseEvent(paid);
    ASSERT_EQ(sdk->purchases.size(), 1u);
    EXPECT_EQ(sdk->purchases[0].second, "USD");

    facebook.ShareLink("");
    facebook.ShareLink("https://example.org/merge");
    EXPECT_THAT(sdk->shared, testing::ElementsAre("<none>", "https://example.org/merge"));
}

/// The picture against the local services' avatars.
class PictureTest : public FacebookTest
{
protected:
    // A failed start is noted with EXPECT because an ASSERT cannot be used in a constructor. The
    // SDK counts as logged in, so a test can ask for a picture without a log-in first.
    PictureTest()
    {
        EXPECT_TRUE(services.Start());
        sdk->loggedIn = true;
    }

    // Answers the path me, which is separate from the /me of the profile. The address leads to a
    // real file of the local services, chosen by avatar, while cacheKey is what the cache goes by.
    // The two are independent, so a test can change the key and keep the file.
    void AnswerPicture(const std::string& cacheKey, bool silhouette = false, int avatar = 3)
    {
        const Json answer{{"picture",
                           {{"data",
                             {{"cache_key", cacheKey},
                              {"is_silhouette", silhouette},
                              {"url", Format("{0}/social/avatar/{1}.jpg", services.BaseUrl(), avatar)}}}}}};
        sdk->graphAnswers["me"] = {.rawResult = DumpJson(answer), .result = answer};
    }

    // Counts the avatar requests in the services' journal, so a picture taken from the cache
    // leaves the number as it was.
    int Downloads() const
    {
        int count = 0;
        for (const auto& entry : services.Journal())
        {
            count += entry.target.find("/social/avatar/") != std::string::npos;
        }
        return count;
    }

    // Declared before services, which is given its path when constructed, and destroyed after it.
    Testing::TempFolder store;
    Services::LocalServices services{Services::Options{.store = store.Path()}};
};

TEST_F(PictureTest, APictureIsFetchedOnceForEachSizeAndKey)
{
    Internal::FacebookPicture picture(sdk);
    int created = 0;
    picture.OnSpriteCreated().AddListener(&journal, [&created] { ++created; });
    picture.SetPreferedSize(100, 100);
    // The size goes in as units and comes back as pixels, multiplied by Ppu with the fraction cut
    // off. The path and the stored key use the pixels.
    const int pixels = static_cast<int>(100 * AppGlobal::GraphResProfile().Ppu);
    EXPECT_EQ(picture.PreferedSize(), Vector2Int(pixels, pixels));

    AnswerPicture("avatar3");
    picture.RequestPicture("");
    ASSERT_TRUE(StepUntilAnswered([&] { return created == 1; }));
    EXPECT_EQ(sdk->graphPaths.back(),
              Format("me?fields=picture.width({0}).height({0}){{cache_key,is_silhouette,url}}", pixels));
    // The stored key joins the size and the cache key, so a change of either can be noticed.
    EXPECT_EQ(Settings::GetString(Internal::FacebookPicture::PictureHashKey), Format("{0}x{0}-avatar3", pixels));
    ASSERT_TRUE(picture.GetSprite());
    // The texture keeps the 256 pixels of the file; the preferred size is what is asked for, not
    // what comes out.
    EXPECT_EQ(picture.GetSprite()->Sprite->GetTexture()->Width(), 256);

    // The same size and key load the cache; offline, any key of the same size does.
    picture.RequestPicture("");
    ASSERT_TRUE(StepUntilAnswered([&] { return created == 2; }));
    AnswerPicture("avatar5");
    GoOffline();
    picture.RequestPicture("");
    // Offline, the cached picture is there when the call returns, so no stepping is needed. The
    // key avatar5 does not match the stored one, but nothing newer can be fetched.
    EXPECT_EQ(created, 3);
    EXPECT_EQ(Downloads(), 1);

    // A silhouette is never shown; another size has no cache.
    GoOnline();
    AnswerPicture("silhouette", true);
    picture.RequestPicture("");
    // Leaves some frames for a sprite that must not come; the count alone would pass too early.
    StepFrames(3);
    EXPECT_EQ(created, 3);
    // The stored key starts with the size for 100 units, so at 50 units the file in the cache no
    // longer fits.
    picture.SetPreferedSize(50, 50);
    GoOffline();
    EXPECT_FALSE(picture.TryLoadImageFromCache());
}

TEST_F(PictureTest, ACacheThatDoesNotDecodeIsNotShown)
{
    Internal::FacebookPicture picture(sdk);
    picture.SetPreferedSize(40, 40);
    const Vector2Int size = picture.PreferedSize();
    // The key has to carry the current size, or the cache would be turned down before its bytes
    // were read.
    Settings::SetString(Internal::FacebookPicture::PictureHashKey, Format("{0}x{1}-avatar1", size.x, size.y));
    const std::filesystem::path cache = Folders::Cache() / Internal::FacebookPicture::PictureFilename;
    ASSERT_TRUE(Files::Write(cache, "not a picture"));
    // Stands for a reader that has the old file open: a replacement leaves it whole, a write in place would not.
    const std::filesystem::path held = store.Path() / "held_picture";
    // Both names now lead to the same bytes on disk. Putting a new file in place of the cache
    // leaves held with the old text, while writing into the cache would change held too.
    std::filesystem::create_hard_link(cache, held);
    Testing::AllowError("not a picture");
    Testing::AllowError("JPEG");
    Testing::AllowError("Can't decompress texture");
    EXPECT_FALSE(picture.TryLoadImageFromCache());
    EXPECT_FALSE(picture.GetSprite());

    // So the next request downloads again.
    AnswerPicture("avatar1");
    int created = 0;
    picture.OnSpriteCreated().AddListener(&journal, [&created] { ++created; });
    picture.RequestPicture("");
    ASSERT_TRUE(StepUntilAnswered([&] { return created == 1; }));
    EXPECT_EQ(Downloads(), 1);
    EXPECT_TRUE(picture.GetSprite());
    EXPECT_TRUE(Files::ReadText(held).ValueOr("") == "not a picture") << "the old cache was written over in place";
    // The old text has 13 bytes, so a size above 1000 shows that the downloaded picture has taken
    // its place.
    EXPECT_GT(Files::Size(cache).value_or(0), 1000);
}

/// A grey JPEG of that size: a few hundred kilobytes, whose pixels are four bytes each once decoded.
std::string GreyJpeg(int side)
{
    // The encoder asks for one line after another and gets this same row each time, so a side of
    // 8192 takes 8 KiB here instead of 64 MiB.
    const std::vector<unsigned char> row(static_cast<std::size_t>(side), 128);
    return Testing::EncodeJpeg(side, side, true, 10, [&](int) { return row.data(); });
}

TEST_F(PictureTest, APictureTooLargeForAProfileIsNotDecoded)
{
    Internal::FacebookPicture picture(sdk);
    picture.SetPreferedSize(40, 40);
    const Vector2Int size = picture.PreferedSize();
    Settings::SetString(Internal::FacebookPicture::PictureHashKey, Format("{0}x{1}-huge", size.x, size.y));
    const std::filesystem::path cache = Folders::Cache() / Internal::FacebookPicture::PictureFilename;
    // 8192 by 8192 pixels at four bytes each make 256 MiB, from a file of less than 2 MiB. A limit
    // on the file's bytes would let it through, so the picture's dimensions have to be checked.
    const std::string huge = GreyJpeg(8192);
    ASSERT_LT(huge.size(), 2u * 1024 * 1024) << "The download would refuse it for its bytes alone";
    ASSERT_TRUE(Files::Write(cache, huge));
    EXPECT_FALSE(picture.TryLoadImageFromCache());
    EXPECT_FALSE(picture.GetSprite());
    // The refusal has to come before decoding: checking the finished texture would already have
    // used the memory.
    EXPECT_EQ(Testing::LogCount("Texture created"), 0) << "256 MiB of pixels were decoded";

    // The stored key is unchanged, so the picture's size alone makes the difference between
    // refusal and success.
    ASSERT_TRUE(Files::Write(cache, GreyJpeg(512)));
    ASSERT_TRUE(picture.TryLoadImageFromCache());
    EXPECT_EQ(picture.GetSprite()->Sprite->GetTexture()->Width(), 512);
}

TEST_F(PictureTest, ThePictureOfAnAccountThatHasGoneIsNeitherShownNorCached)
{
    // Uses the picture of a whole Facebook object, since the log-out and the second log-in must
    // reach it through the profile.
    Facebook facebook(sdk, false);
    Internal::IUserPicture& picture = *facebook.Profile()->Picture();
    int created = 0;
    picture.OnSpriteCreated().AddListener(&journal, [&created] { ++created; });
    picture.SetPreferedSize(60, 60);

    // Ann's picture is slow to come; Bob signs in meanwhile and his comes first.
    facebook.Login();
    // Armed before Ann's request and bound to avatar 3, so Bob's avatar 5 is not held up.
    services.Switches().Arm(::Services::Fault{
        .kind = ::Services::FaultKind::Stall, .path = "/social/avatar/3.jpg", .stall = std::chrono::milliseconds(600)});
    AnswerPicture("ann", false, 3);
    picture.RequestPicture("");
    // Lets Ann's graph answer in and her download start before the log-out. Without this step the
    // test would cover the case at its end, where no download begins.
    StepFrames();
    facebook.LogOut();
    sdk->loginAnswer.accessToken = Platform::SocialAccessToken{"2222222222222222", "token"};
    facebook.Login();
    AnswerPicture("bob", false, 5);
    picture.RequestPicture("");
    ASSERT_TRUE(StepUntilAnswered([&] { return created == 1; }));
    const auto bobs = picture.GetSprite();
    ASSERT_TRUE(bobs);

    // A second sprite also ends the wait, so a wrong result shows up at once in the check below
    // and not after ten seconds.
    ASSERT_TRUE(StepUntilAnswered(
        [&] { return created > 1 || Testing::LogCount("A download for an earlier request is dropped") == 1; }));
    StepFrames(3);
    EXPECT_EQ(created, 1);
    // Compares with the very sprite seen before, so one that was made again from the same picture
    // would fail too.
    EXPECT_EQ(picture.GetSprite(), bobs);
    EXPECT_THAT(Settings::GetString(Internal::FacebookPicture::PictureHashKey), testing::EndsWith("-bob"));
    // Both downloads took place; Ann's was dropped when it arrived, not prevented.
    EXPECT_EQ(Downloads(), 2);

    // A picture answer that comes after the log-out starts no download at all.
    sdk->holdGraphAnswers = true;
    AnswerPicture("ann", false, 3);
    picture.RequestPicture("");
    // The question was sent while Bob was signed in, and its answer is released after he has left,
    // so the count of downloads stays at 2.
    facebook.LogOut();
    sdk->ReleaseGraphAnswers();
    StepFrames(3);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Downloads(), 2);
}

TEST_F(PictureTest, TheDesktopSdkSignsInLocallyAndFindsTheProfile)
{
    // One prompt serves both log-ins: with no last name it gives Ann's credentials, and with a
    // name from an earlier sign-in it gives nothing, as a player who declines.
    LocalAccounts::SetPrompt([](const std::string& provider, const std::string& lastName,
                                Callback<void(std::optional<LocalCredentials>)> answer) {
        EXPECT_EQ(provider, "Facebook");
        answer(lastName.empty() ? std::optional<LocalCredentials>(LocalCredentials{"Ann Lee", "ann's secret"})
                                : std::nullopt);
    });
    auto desktop = std::make_shared<DesktopSocialSdk>(LocalAccounts(services.BaseUrl(), "/social", "facebook"));
    std::optional<std::string> firstId;
    {
        Facebook facebook(desktop, false);
        journal.Watch(facebook);
        facebook.Login();
        ASSERT_TRUE(StepUntilAnswered([&] { return journal.lines.size() == 3; }));
        EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Success", "profile"));
        EXPECT_EQ(facebook.Profile()->FirstName(), "Ann");
        firstId = facebook.UserId();
        ASSERT_TRUE(firstId);
        EXPECT_EQ(firstId->size(), 16u);
    }
    const auto session = Files::ReadText(Folders::Data() / "social" / "facebook.json");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->find("ann's secret"), std::string::npos) << "the password is never kept";
    // The file holds a session, so its mode must be exactly read and write for the owner, with
    // nothing for group or others.
    EXPECT_EQ(std::filesystem::status(Folders::Data() / "social" / "facebook.json").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The session outlives the SDK; logged out, the next prompt has the name and the player declines.
    auto again = std::make_shared<DesktopSocialSdk>(LocalAccounts(services.BaseUrl(), "/social", "facebook"));
    // This object shares no memory with the first SDK, so being logged in right after Init means
    // that the session was read back from disk.
    again->Init({});
    EXPECT_TRUE(again->IsLoggedIn());
    Facebook facebook(again, false);
    facebook.LogOut();
    journal.lines.clear();
    journal.Watch(facebook);
    facebook.Login();
    // The log-out removed the session but not the name, which is why the prompt declines here.
    EXPECT_THAT(journal.lines, testing::ElementsAre("before", "Cancel"));
    // The prompt is set for LocalAccounts as a whole and would otherwise still answer in later
    // tests.
    LocalAccounts::SetPrompt({});
}

TEST_F(PictureTest, ASignInOnItsWayAnswersNothingOnceALaterOneOrASignOutOvertookIt)
{
    std::vector<std::string> names{"Ann Lee", "Bob Ray"};
    LocalAccounts::SetPrompt(
        [&names](const std::string&, const std::string&, Callback<void(std::optional<LocalCredentials>)> answer) {
            // Takes one name for each prompt, and front needs a list that is not empty, so names
            // must hold as many entries as there are calls of logIn.
            const std::string name = names.front();
            names.erase(names.begin());
            answer(LocalCredentials{name, "a secret"});
        });
    auto desktop = std::make_shared<DesktopSocialSdk>(LocalAccounts(services.BaseUrl(), "/social", "facebook"));
    desktop->Init({});
    std::vector<std::string> answered;
    // Adds one entry for each answer that is delivered, the user id or the error. A sign-in that
    // is dropped adds nothing.
    const auto logIn = [&] {
        desktop->LogInWithReadPermissions({}, {[&answered](const SocialLoginResult& result) {
                                              answered.push_back(result.accessToken ? result.accessToken->userId
                                                                                    : "error " + result.error);
                                          }});
    };
    // The player gives up waiting for Ann's sign-in and signs in as Bob, whose answer comes first.
    ASSERT_TRUE(services.Switches().Arm("stall,seconds=1,path=/social/login"));
    // The stall holds up the first request and is then used up, so Ann's answer is late and Bob's
    // is not. It is armed again for the second part.
    logIn();
    logIn();
    ASSERT_TRUE(StepUntilAnswered([&] { return answered.size() == 1; }));
    // The first answer is taken as Bob's, since Ann's is still being held for a second.
    const std::string bob = answered.front();
    // Makes a condition for StepUntilAnswered. The count covers the whole test, so the first drop
    // is 1 and the second is 2.
    const auto dropped = [](int count) {
        return [count] { return Testing::LogCount("A sign-in that a later one overtook is dropped") == count; };
    };
    EXPECT_TRUE(StepUntilAnswered(dropped(1)));
    EXPECT_THAT(answered, testing::ElementsAre(bob)) << "Ann's late answer is dropped";
    ASSERT_TRUE(desktop->CurrentAccessToken());
    EXPECT_EQ(desktop->CurrentAccessToken()->userId, bob);
    // The file on disk has to name Bob as well, or the next start would bring back Ann.
    EXPECT_NE(Files::ReadText(Folders::Data() / "social" / "facebook.json").ValueOr("").find(bob), std::string::npos);

    // A sign-out while a sign-in is on its way leaves nobody signed in.
    names = {"Ann Lee"};
    ASSERT_TRUE(services.Switches().Arm("stall,seconds=1,path=/social/login"));
    logIn();
    // Called while the stalled request is still open, so its success must not sign Ann in
    // afterwards.
    desktop->LogOut();
    EXPECT_TRUE(StepUntilAnswered(dropped(2)));
    // Still Bob's answer alone: the overtaken sign-in does not even report an error to its caller.
    EXPECT_EQ(answered.size(), 1U);
    EXPECT_FALSE(desktop->IsLoggedIn());
    // The prompt refers to the local names, so it has to be removed before they go out of scope.
    LocalAccounts::SetPrompt({});
}

} // namespace
} // namespace OrvelEngine::Social
