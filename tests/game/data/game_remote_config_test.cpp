/*
 * Drives GameRemoteConfig through the HTTP source against a loopback server, and checks when a
 * fetched value wins over the default of the same key. A test gives ConfigServer an answer, Start
 * builds a config with a source of its own, and Fetch steps frames until the routine ends. Fetched
 * values outlast the config object, so a later config in the same test can still read them.
 * Settings, the container and the reachability override are shared by the process and are reset
 * after each test.
 */
#include "game/data/game_remote_config.h"

#include "engine/core/container.h"
#include "engine/core/time/session_manager.h"
#include "game/data/remote_config_json.h"
#include "game/data/services_initializator.h"
#include "platform/objects/frame.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/routines/completion.h"
#include "platform/services/remote_config_source.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

#include <mutex>
#include <thread>

namespace Game
{
namespace
{

using testing::ElementsAre;
using Testing::ExpectError;

/// Answers every request with the text last given to it.
class ConfigServer
{
public:
    ConfigServer()
    {
        // Runs on a server thread while the test may be changing the text, so the body is read
        // under the lock.
        server->Get("/config", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            response.set_content(body, "application/json");
        });
        server.Start();
        Settings::SetString(HttpRemoteConfigSource::AddressKey, server.Url("/config"));
    }

    void Answer(std::string text)
    {
        const std::lock_guard lock(mutex);
        body = std::move(text);
    }

    /// No answer is given while this is held.
    std::mutex mutex;

private:
    std::string body = "{}";
    // Declared after mutex and body, and so destroyed before them: the handler uses both through
    // this.
    Testing::LoopbackServer server;
};

class GameRemoteConfigTest : public testing::Test
{
protected:
    static constexpr double PatientTimeout = 30;

    void SetUp() override { Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork); }

    void TearDown() override
    {
        Container::Dispose();
        Device::OverrideReachability(std::nullopt);
        Settings::DeleteAll();
    }

    // Replaces the config and its source but keeps the count of activations, which therefore runs
    // on over the configs that a test starts.
    void Start(double timeout = PatientTimeout)
    {
        config = std::make_shared<GameRemoteConfig>(GameRemoteConfig::GameDefaults(),
                                                    std::make_shared<HttpRemoteConfigSource>(timeout));
        config->OnActivateNewConfig().AddListener([this] { ++activations; });
    }

    static void StepUntil(const std::function<bool()>& done)
    {
        const double deadline = Clock::HardwareSeconds() + PatientTimeout;
        // The deadline is in hardware time, since a frame stepped here adds only a millisecond.
        // The sleep gives the server and the request real time to get on.
        while (!done() && Clock::HardwareSeconds() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame::Step(0.001f);
        }
        ASSERT_TRUE(done());
    }

    // Waits for the end, not for success: a failed fetch is done as well, and the tests tell the
    // two apart by the log.
    void Fetch()
    {
        const Routine<> fetch = config->FetchDataAsync();
        StepUntil([&] { return fetch.IsDone(); });
    }

    std::shared_ptr<GameRemoteConfig> config;
    int activations = 0;
};

TEST_F(GameRemoteConfigTest, WithoutAnAddressTheDefaultsHoldAtOnce)
{
    Start();
    EXPECT_TRUE(config->FetchDataAsync().IsDone());
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(config->GetIntValue("initial_diamonds"), 30);

    ExpectError("Parameter with key balance_name already exist");
    config->AddParameter("balance_name", "b");
    EXPECT_EQ(config->GetStringValue("balance_name"), "a");
    config->AddParameter("late", 2.5);
    EXPECT_EQ(config->GetDoubleValue("late"), 2.5);

    ExpectError("Incorrect type Int64 in parameter story_show. Default type is Int32");
    // The types must match exactly: an Int32 default is not widened to Int64, and the answer is 0.
    EXPECT_EQ(config->GetLongValue("story_show"), 0);
    ExpectError("\"unknown\" is not found in defaults");
    EXPECT_FALSE(config->GetBoolValue("unknown"));
}

TEST_F(GameRemoteConfigTest, FetchedValuesOverrideTheDefaultsAndOutlastTheServer)
{
    ConfigServer server;
    server.Answer(R"({"initial_diamonds": 50, "story_show": "often", "adreward_energy_show_remain": true,
                      "event_merge1": {"id": 1}, "event_new": "x", "ads_level": 4294967297})");
    Start();
    const Routine<> first = config->FetchDataAsync();
    // Starts a second fetch without waiting for the first; both log a success, but only one
    // activates.
    Fetch();
    EXPECT_EQ(activations, 1) << "The second fetch brought nothing new";
    EXPECT_EQ(Testing::LogCount("LastFetchStatus: Success"), 2);

    EXPECT_TRUE(config->GetBoolValue("adreward_energy_show_remain"));
    EXPECT_EQ(config->GetStringValue("event_merge1"), R"({"id":1})");
    EXPECT_THAT(config->GetKeysByPrefix("event_"),
                ElementsAre("event_energy_price", "event_golden_pass", "event_merge1", "event_new"));
    ExpectError("'often' of parameter story_show");
    EXPECT_EQ(config->GetIntValue("story_show"), 1);
    config->AddParameter("ads_level", 3);
    ExpectError("'4294967297' of parameter ads_level");
    // 4294967297 is 2^32 + 1, whose low 32 bits are 1, so a truncated value would differ from the
    // default 3.
    EXPECT_EQ(config->GetIntValue("ads_level"), 3) << "a number beyond the range is no value, not its low bits";

    // A page, the services' error body under a success status, and no answer in time are each a failed fetch.
    server.Answer("<html>");
    Start();
    Fetch();
    server.Answer(R"({"error": "Internal", "message": "The store is busy"})");
    Start();
    Fetch();
    // Held to the end of the test, so the handler blocks and the 0.05 s timeout ends the fetch. It
    // is declared after the server, so the lock is released before the server is destroyed.
    const std::lock_guard silence(server.mutex);
    Start(0.05);
    Fetch();
    EXPECT_EQ(Testing::LogCount("LastFetchStatus: Failure"), 3);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(config->GetIntValue("initial_diamonds"), 50);
}

TEST_F(GameRemoteConfigTest, ANewSessionFetchesOnceTheSdkIsReady)
{
    struct SlowSdk final : IFirebaseServicesInitializator
    {
        Routine<bool> IsInitialized() override { co_return co_await ready; }
        Completion<bool> ready;
    } sdk;
    SessionManager sessions(1200);
    Container::Register<IFirebaseServicesInitializator>(&sdk);
    Container::Register<ISessionManager>(&sessions);
    ConfigServer server;
    server.Answer(R"({"balance_name": "b"})");
    Start();

    // The test does not call FetchDataAsync: the session event asks for the fetch, which waits
    // until the SDK reports ready.
    sessions.SendPendingEvents();
    sdk.ready.Complete(true);
    StepUntil([this] { return activations == 1; });
    EXPECT_EQ(config->GetStringValue("balance_name"), "b");
}

struct Wheel
{
    int spins = 1;
    std::vector<int> prizes{5};

    void MapJson(JsonMapper& json) { json.Member("spins", spins).Member("prizes", prizes); }
};

TEST_F(GameRemoteConfigTest, AJsonEntryIsFilledInPlaceAndNeverByHalves)
{
    ConfigServer server;
    Start();
    Container::Register<IGameRemoteConfig>(config);
    RemoteConfigJson<Wheel> entry("fortune_wheel");
    // Taken once and read to the end, so a new value must be written into the same object.
    const Wheel& wheel = entry.Value();
    int changes = 0;
    entry.OnValueChanged.AddListener([&changes](const Wheel&) { ++changes; });
    const auto publish = [&](const std::string& json) {
        server.Answer(json);
        Fetch();
    };

    publish(R"({"fortune_wheel": {"prizes": [7, 8]}})");
    // Another key changes, so the config has something new, but the wheel's own JSON is the same
    // and changes stays at 1.
    publish(R"({"fortune_wheel": {"prizes": [7, 8]}, "story_show": 0})");
    EXPECT_THAT(wheel, testing::FieldsAre(1, ElementsAre(7, 8)));
    EXPECT_EQ(changes, 1);

    // Unreadable, and then empty: the defaults come back, never half of the new value.
    ExpectError("RemoteConfigJson: ");
    // Here spins is readable and prizes is not; a partial read would leave 9 beside the default
    // prizes.
    publish(R"({"fortune_wheel": {"spins": 9, "prizes": ["gold"]}})");
    EXPECT_THAT(wheel, testing::FieldsAre(1, ElementsAre(5)));
    publish(R"({"fortune_wheel": {"spins": 4, "prizes": [7, 8]}})");
    EXPECT_THAT(wheel, testing::FieldsAre(4, ElementsAre(7, 8)));
    publish(R"({"fortune_wheel": ""})");
    EXPECT_THAT(wheel, testing::FieldsAre(1, ElementsAre(5)));

    entry.Dispose();
    entry.Dispose();
    // After Dispose the entry no longer follows the config: spins stays 1 although 3 is published.
    publish(R"({"fortune_wheel": {"spins": 3}})");
    EXPECT_EQ(wheel.spins, 1);
}

} // namespace
} // namespace Game
