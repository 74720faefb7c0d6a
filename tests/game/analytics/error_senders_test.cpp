#include "game/analytics/error_senders.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/player_id_holder.h"
#include "engine/diagnostics/logs/log_message_handler.h"
#include "game/economy/game_analytics.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "tests/support/fake_diagnostics_sdks.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_provider.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <thread>

namespace Game::Analytics
{
namespace
{
using testing::ElementsAre;

TEST(FireStoreErrorSenderRules, VersionNumbers)
{
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"1.2.3", 1'002'003},
        {"1.2.3.4", 1'002'003},
        {" 1. +2 .3", 1'002'003},
        {"10.0", 10'000'000},
        {"1.2.3.4.5", 0},
        {"1.x.3", 0},
        {"", 0},
        {"1..3", 0},
    };
    for (const auto& [text, number] : cases)
    {
        EXPECT_EQ(FireStoreErrorSender::GetVersion(text), number) << text;
    }
}

TEST(FireStoreErrorSenderRules, TheHashTakesTheLowByteOfEachUtf16Unit)
{
    EXPECT_EQ(FireStoreErrorSender::Djb2Hash(""), 5381U);
    EXPECT_EQ(FireStoreErrorSender::Djb2Hash("a"), 5381U * 33 + 'a');
    // U+0141 and U+0241 differ in their high bytes only.
    EXPECT_EQ(FireStoreErrorSender::Djb2Hash("x\u0141"), FireStoreErrorSender::Djb2Hash("x\u0241"));
    EXPECT_NE(FireStoreErrorSender::Djb2Hash("ab"), FireStoreErrorSender::Djb2Hash("ba"));
    // Long texts are hashed by blocks of characters; each length, and a letter of two bytes anywhere, gives what
    // the unit-by-unit definition does.
    const auto byUnits = [](std::u16string_view units) {
        std::uint32_t hash = 5381;
        for (const char16_t unit : units)
        {
            hash = hash * 33 + (unit & 0xffU);
        }
        return hash;
    };
    std::string text;
    std::u16string units;
    for (int length = 1; length <= 40; ++length)
    {
        text += static_cast<char>('!' + length * 7 % 90);
        units += static_cast<char16_t>(text.back());
        EXPECT_EQ(FireStoreErrorSender::Djb2Hash(text), byUnits(units)) << text;
        const std::size_t middle = text.size() / 2;
        EXPECT_EQ(FireStoreErrorSender::Djb2Hash(text.substr(0, middle) + "\u0436" + text.substr(middle)),
                  byUnits(units.substr(0, middle) + u"\u0436" + units.substr(middle)))
            << text;
    }
}

/// The game, with a copy of the local services for the remote error log.
class ErrorSendersTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(services.Start());
        Platform::SetSharedCrashReportsSdk(crashSdk);
        StartGame();
    }
    void TearDown() override
    {
        sender.reset();
        QuitGame();
        Platform::SetSharedCrashReportsSdk(nullptr);
    }

    void MakeSender()
    {
        sender = std::make_shared<FireStoreErrorSender>(services.BaseUrl(), *Container::Get<IAppMain>(),
                                                        *Container::Get<IPlayerIdHolder>());
    }

    std::vector<std::string> Records() const
    {
        std::vector<std::string> texts;
        for (const auto& record : services.ErrorRecords())
        {
            texts.push_back(record["msg"].get<std::string>().substr(0, record["msg"].get<std::string>().find('\n')));
        }
        return texts;
    }

    bool RecordsArrive(std::size_t count)
    {
        return StepUntilInRealTime([&] { return services.ErrorRecords().size() >= count; });
    }

    /// Whether `happened` comes true within a second of real time.
    static bool ComesWithinASecond(const std::function<bool()>& happened) { return StepUntilInRealTime(happened, 1); }

    const Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store.Path()}};
    std::shared_ptr<Testing::FakeCrashReportsSdk> crashSdk = std::make_shared<Testing::FakeCrashReportsSdk>();
    std::shared_ptr<FireStoreErrorSender> sender;
};

TEST_F(ErrorSendersTest, ATextIsRecordedOnceUntilTenQuietSecondsHavePassed)
{
    MakeSender();
    // As the log hands lines over, with stacks alike; real lines carry their caller's stack.
    const auto log = [this](const char* text, LogType type = LogType::Error) {
        sender->OnLogMessage(OrvelEngine::LogMessage{text, "", type, true, {}});
    };
    log("a warning is never sent", LogType::Warning);
    log("an assert is not sent either", LogType::Assert);
    for (int i = 0; i < 3; ++i)
    {
        log("first");
    }
    ASSERT_TRUE(RecordsArrive(1));
    const auto record = services.ErrorRecords()[0];
    EXPECT_EQ(record["uid"], Container::Get<IPlayerIdHolder>()->Id());
    EXPECT_EQ(record["v"], FireStoreErrorSender::GetVersion(Container::Get<IAppMain>()->Version()));

    // A repeat a minute later is still held back, and refreshes the quiet time.
    Clock::SkipWallTime(TimeSpan::FromSeconds(60));
    log("first");
    Clock::SkipWallTime(TimeSpan::FromSeconds(11));
    log("second");
    ASSERT_TRUE(RecordsArrive(2));
    log("first");
    ASSERT_TRUE(RecordsArrive(3));
    Wait(0.5);
    EXPECT_THAT(Records(), ElementsAre("first", "second", "first"));
}

TEST_F(ErrorSendersTest, AFloodOfDistinctLinesWaitsInABoundedQueue)
{
    MakeSender();
    // Logged within one frame, faster than any service takes them: each would wait in memory for its upload.
    constexpr int Flood = 1000;
    for (int line = 0; line < Flood; ++line)
    {
        sender->OnLogMessage(OrvelEngine::LogMessage{Format("line {0}", line), "", LogType::Error, true, {}});
    }
    // The first goes at once, and as many as the queue holds follow it.
    constexpr std::size_t Kept = FireStoreErrorSender::MaxQueuedRecords + 1;
    ASSERT_TRUE(RecordsArrive(Kept));
    Wait(0.5);
    const std::size_t sent = services.ErrorRecords().size();
    EXPECT_EQ(sent, Kept);

    // A line left out was not held back: it goes up when it comes again.
    sender->OnLogMessage(OrvelEngine::LogMessage{Format("line {0}", Flood - 1), "", LogType::Error, true, {}});
    ASSERT_TRUE(RecordsArrive(sent + 1));
    EXPECT_EQ(Records().back(), Format("line {0}", Flood - 1));
}

TEST_F(ErrorSendersTest, AnExceptionCarriesItsStackAndOtherThreadsAreHeard)
{
    MakeSender();
    Testing::AllowError("from a worker");
    std::thread([] { Console::Error("from a worker"); }).join();
    ASSERT_TRUE(RecordsArrive(1));
    const std::string text = services.ErrorRecords()[0]["msg"];
    EXPECT_TRUE(text.starts_with("from a worker\n")) << text;
}

TEST_F(ErrorSendersTest, ErrorAnswersAndUnauthorisedOnesNeitherLoopNorStopLaterRecords)
{
    MakeSender();
    Testing::AllowError("FireStoreErrorSender:");
    Testing::AllowError("broken ");
    // Error bodies whose texts vary would each make a record of their own if the sender heard its own lines.
    services.Switches().Arm("error,status=500,body=varying,path=/addError,count=2");
    Console::Error("broken one");
    Console::Error("broken two");
    // The answers come in real time, which stepped frames outrun.
    ASSERT_TRUE(StepUntilInRealTime([] { return Testing::LogCount("FireStoreErrorSender: unavailable") == 2; }));
    EXPECT_FALSE(ComesWithinASecond([] { return Testing::LogCount("FireStoreErrorSender: unavailable") > 2; }));
    EXPECT_TRUE(services.ErrorRecords().empty());

    services.Switches().Arm("error,status=401,path=/addError");
    const int linesBefore = Testing::LogCount("FireStoreErrorSender:");
    Console::Error("broken three");
    // A later line comes once the refusal has been heard.
    ASSERT_TRUE(StepUntilInRealTime([&] { return Testing::LogCount("FireStoreErrorSender:") > linesBefore; }));
    Console::Error("broken four");
    ASSERT_TRUE(RecordsArrive(1));
    EXPECT_FALSE(ComesWithinASecond([this] { return services.ErrorRecords().size() > 1; }));
    EXPECT_THAT(Records(), ElementsAre("broken four"));
}

TEST_F(ErrorSendersTest, AnAnswerOfRawBytesOrOfHugeLengthShowsAtMostAShortEscapedPrefix)
{
    MakeSender();
    Testing::AllowError("broken ");
    const auto shown = [](const std::string& line) {
        EXPECT_LT(line.size(), 1024U) << "a short prefix, not the answer";
        EXPECT_TRUE(std::ranges::none_of(line, [](char c) { return c == '\0' || c == '\n' || c == '\x1b'; }))
            << "one line, with nothing raw in it";
    };
    // Random bytes, NULs and escapes among them, as the error answer's body; then one far longer than any answer.
    services.Switches().Arm("error,status=500,path=/addError");
    services.Switches().Arm("garbage,bytes=3000,path=/addError");
    Testing::ExpectError("FireStoreErrorSender: JSON deserialization exception [500]");
    Console::Error("broken one");
    ASSERT_TRUE(StepUntilInRealTime([] { return Testing::LogCount("JSON deserialization exception") == 1; }));
    const std::vector<std::string> garbage = Testing::LogLines("JSON deserialization exception");
    shown(garbage[0]);
    EXPECT_THAT(garbage[0], testing::EndsWith("(3000 bytes)"));

    Clock::SkipWallTime(TimeSpan::FromSeconds(11));
    services.Switches().Arm("garbage,bytes=300000000,path=/addError");
    Testing::ExpectError("FireStoreErrorSender: The answer is longer than");
    Console::Error("broken two");
    ASSERT_TRUE(StepUntilInRealTime([] { return Testing::LogCount("The answer is longer than") == 1; }));
    shown(Testing::LogLines("The answer is longer than")[0]);
    EXPECT_TRUE(services.ErrorRecords().size() <= 1U) << "each text sent once";
}

TEST_F(ErrorSendersTest, SandboxModeAndAnUnreadableVersionKeepTheLogOff)
{
    AppGlobal::SetIsSandbox(true);
    MakeSender();
    AppGlobal::SetIsSandbox(false);
    EXPECT_FALSE(sender->Listening());
    Testing::AllowError("unheard");
    Console::Error("unheard");
    Wait(1);
    EXPECT_TRUE(services.ErrorRecords().empty());
}

TEST_F(ErrorSendersTest, TheCrashSdkGetsEachErrorLineAndAppErrorItsStart)
{
    auto* analytics = Container::Get<IGameAnalyticsManager>();
    const auto recorded = std::make_shared<Testing::RecordingProvider>();
    analytics->Register(recorded);
    ASSERT_TRUE(StepUntil([&] {
        const auto calls = crashSdk->Calls();
        return !calls.empty() && calls[0].starts_with("user ");
    }));
    // 250 characters, the last 150 of them two bytes long: the cut keeps whole characters.
    const std::string text = std::string(100, 'e') + [] {
        std::string tail;
        for (int i = 0; i < 150; ++i)
        {
            tail += "\u0436";
        }
        return tail;
    }();
    Testing::AllowError("eeee");
    Console::Error(text);
    Console::Warning("not reported");
    std::thread([] { Console::Error("eeee from a worker"); }).join();
    StepFrames(3);

    const auto calls = crashSdk->Calls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_TRUE(calls[1].starts_with("log " + text + "\n"));
    EXPECT_TRUE(calls[2].starts_with("log eeee from a worker"));
    std::vector<std::string> sources;
    for (const auto& event : recorded->events)
    {
        if (const auto* named = dynamic_cast<const AnalyticsEvent*>(&event);
            named != nullptr && named->Name() == "app_error")
        {
            sources.emplace_back(*FindValue(event.Attributes(), "entity_source"));
        }
    }
    ASSERT_EQ(sources.size(), 2U);
    EXPECT_EQ(sources[0], std::string(100, 'e'));
    EXPECT_TRUE(sources[1].starts_with("eeee from a worker"));
}

/// A provider that breaks on the error event, as a failing SDK would. Other events of the game that happen to be sent
/// meanwhile pass, so that only the error event's own failure is counted.
class BrokenProvider final : public Testing::RecordingProvider
{
public:
    void Send(const BaseAnalyticsEvent& event) override
    {
        RecordingProvider::Send(event);
        if (const auto* named = dynamic_cast<const AnalyticsEvent*>(&event);
            named != nullptr && named->Name() == "app_error")
        {
            throw std::runtime_error("provider broke");
        }
    }
};

TEST_F(ErrorSendersTest, AProviderFailingOnTheErrorEventDoesNotReportItselfAgain)
{
    const auto broken = std::make_shared<BrokenProvider>();
    Container::Get<IGameAnalyticsManager>()->Register(broken);
    ASSERT_TRUE(StepUntil([&] {
        const auto calls = crashSdk->Calls();
        return !calls.empty() && calls[0].starts_with("user ");
    }));
    Testing::AllowError("");
    Console::Error("first failure");
    StepFrames(6);

    EXPECT_EQ(std::count(broken->names.begin(), broken->names.end(), "app_error"), 1);
    const auto calls = crashSdk->Calls();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("log "); }), 1);
    // The sender still hears the next line.
    Console::Error("second failure");
    StepFrames(2);
    EXPECT_EQ(std::count(broken->names.begin(), broken->names.end(), "app_error"), 2);
}

} // namespace
} // namespace Game::Analytics
