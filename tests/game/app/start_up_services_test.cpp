/*
 * Checks what the start-up services make of stored state: sound options, balance choices, message
 * boxes and the consent window, mostly inside a started game. Settings and global values are
 * written before the service that reads them is started, loaded or constructed, because that is
 * when they are taken up. Windows and routines need frames to move on, so Wait, StepFrames or
 * StepUntil stands between an action and its check. The SDK test works without StartGame and
 * completes the awaited check by hand.
 */
#include "engine/media/audio/audio_group_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/message_box.h"
#include "game/app/game_consent.h"
#include "game/app/win_consent.h"
#include "game/data/balance_info_provider.h"
#include "game/data/game_options.h"
#include "game/data/player_id_holder.h"
#include "game/data/services_initializator.h"
#include "platform/os/desktop.h"
#include "platform/os/settings.h"
#include "platform/ui/events/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/game/app/start_up_fixture.h"

namespace Game
{
namespace
{
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

using StartUpServicesTest = StartUpFixture;

// Reads the live audio groups rather than the options, so a changed option passes only once it has
// reached the sound.
void ExpectVolumes(float music, float sounds, float ambients)
{
    const auto groups = Audio::AudioGroupManager::Instance();
    const std::vector volumes{groups->Music()->Volume(), groups->Sounds()->Volume(), groups->Ambients()->Volume()};
    EXPECT_THAT(volumes, Pointwise(FloatNear(0.001f), std::vector{music, sounds, ambients}));
}

TEST_F(StartUpServicesTest, OptionsAreHeardAtOnceAndKeptOnlyWhenSaved)
{
    // Stores the music volume alone, before the start reads it: sounds then come up at the default
    // 1 and ambients at 0.5.
    Settings::SetString(GameOptions::OptionsPreferenceKey, R"({"musicVol":0.25})");
    StartGame();
    const std::string playerId = Container::Get<IPlayerIdHolder>()->Id();
    ExpectVolumes(0.25f, 1, 0.5f);

    GameOptions::Instance()->SetMusicEnabled(false);
    ExpectVolumes(0, 1, 0.5f);
    GameOptions::Instance()->CancelChanges();
    // The sounds switch governs ambients too, so both are 0 after the relaunch. Music is back at
    // 0.25 there, since the cancel undid its muting before this save.
    GameOptions::Instance()->SetSoundsEnabled(false);
    GameOptions::Instance()->SaveChanges();
    // Set after the save, so the relaunch drops it and music is heard at 0.25, not 1.
    GameOptions::Instance()->SetMusicVolume(1);
    Relaunch();
    ExpectVolumes(0.25f, 0, 0);
    EXPECT_EQ(Container::Get<IPlayerIdHolder>()->Id(), playerId);

    // Volumes out of range, as only an edited file holds them, are heard within it.
    Settings::SetString(GameOptions::OptionsPreferenceKey, R"({"musicVol":-5,"soundVol":1e38,"ambientsVol":2})");
    // Load only reads the options; Apply carries them to the audio groups. Here -5 is heard as 0,
    // and 1e38 and 2 as 1.
    GameOptions::Instance()->Load();
    GameOptions::Instance()->Apply();
    ExpectVolumes(0, 1, 1);

    // The text breaks off after a readable 0.1, yet the volume becomes the default 1: a damaged
    // record is dropped whole, not used in part.
    Settings::SetString(GameOptions::OptionsPreferenceKey, R"({"musicVol":0.1,"soundVol":)");
    GameOptions::Instance()->Load();
    EXPECT_EQ(GameOptions::Instance()->MusicVolume(), 1);
    // Resetting also writes the defaults, with no SaveChanges, and so replaces the damaged text.
    GameOptions::Instance()->ResetToDefault();
    EXPECT_EQ(Settings::GetString(GameOptions::OptionsPreferenceKey),
              R"({"musicVol":1.0,"soundVol":1.0,"ambientsVol":0.5,"musicOn":true,"soundsOn":true,"leftHand":false})");
}

TEST_F(StartUpServicesTest, StoredBalancesAreMigratedAndCompleted)
{
    StartGame();
    EXPECT_EQ(Container::Get<IBalanceInfoProvider>()->BalanceVersion(), 4);
    EXPECT_EQ(Container::Get<IBalanceInfoProvider>()->MergeGameLevelsCount(), 12);

    // The list holds an index per entity, 0 for "a" and 1 for "b". An old single name applies to
    // both entities, so "beta" gives [1,1]. A short list is filled up with 0, but one bad index
    // resets the whole list: [7,1] becomes [0,0], losing its valid 1. A third entry is kept in
    // storage though only two are named.
    const struct
    {
        std::string stored, oldName, names, storedAfter;
    } cases[] = {
        {"", "", "aa", "[0,0]"},          {"", "Test_A", "aa", "[0,0]"}, {"", "beta", "bb", "[1,1]"},
        {"[1]", "", "ba", "[1,0]"},       {"[7,1]", "", "aa", "[0,0]"},  {"{oops", "", "aa", "[0,0]"},
        {"[0,1,1]", "", "ab", "[0,1,1]"},
    };
    for (const auto& [stored, oldName, names, storedAfter] : cases)
    {
        SCOPED_TRACE(stored + oldName);
        Data().GlobalValueSet("balances", stored);
        Data().GlobalValueSet("balance_name", oldName);
        // A new provider for each case has to read the values just set, with nothing carried over
        // from the case before.
        EXPECT_EQ(BalanceInfoProvider().GetBalanceNames(), names);
        EXPECT_EQ(Data().GlobalValueGetAs<std::string>("balances"), storedAfter);
        EXPECT_EQ(Data().GlobalValueGetAs<std::string>("balance_name"), "");
    }
}

TEST_F(StartUpServicesTest, AnEntitySwitchesItsBalanceOnlyWhenAsked)
{
    StartGame();
    Data().GlobalValueSet("balances", std::string("[1,1]"));
    BalanceInfoProvider balances;
    std::vector<BalanceEntity> changed;
    balances.BalanceChanged.AddListener([&](BalanceEntity entity, BalanceName) { changed.push_back(entity); });

    // Moves the second entry from 1 to 0, turning "bb" into "ba". The repeat finds nothing to
    // change, so it returns false and raises no event.
    EXPECT_TRUE(balances.SetActualBalanceName(BalanceEntity::MergeEvent));
    EXPECT_FALSE(balances.SetActualBalanceName(BalanceEntity::MergeEvent));

    EXPECT_THAT(changed, ElementsAre(BalanceEntity::MergeEvent));
    // Asks a second provider, which can know of the switch only from the stored values.
    EXPECT_EQ(BalanceInfoProvider().GetBalanceNames(), "ba");
}

TEST_F(StartUpServicesTest, TheSdkIsReadyOnceItsCheckReportsBack)
{
    ExpectError("Could not resolve all dependencies: Unavailable");
    const Completion<DependencyStatus> check;
    FirebaseServicesInitializator sdk(check);
    const Routine<bool> ready = sdk.IsInitialized();
    StepFrames(2);
    EXPECT_FALSE(ready.IsDone());

    // A failed check still ends the routine, with false as its result, so whoever waits for it is
    // not left hanging.
    check.Complete(DependencyStatus::Unavailable);
    StepFrames();
    ASSERT_TRUE(ready.IsDone());
    EXPECT_FALSE(ready.Result());
}

TEST_F(StartUpServicesTest, AQuestionIsAnsweredExactlyOnce)
{
    StartGame();
    IWindowsManager& windows = *Container::Get<IWindowsManager>();
    std::vector<MessageBoxResult> results;
    for (const auto answer : {&WindowAbstract::OnOkPressed, &WindowAbstract::OnCancelPressed, &WindowAbstract::Close})
    {
        Container::Get<IMessageBoxProvider>()->Current()->Message(
            "", "Sure?", "Yes", "No", [&](MessageBoxResult result) { results.push_back(result); });
        // The window must have opened before GetWindow, whose result is dereferenced at once.
        Wait(1);
        (windows.GetWindow("Win2BtnDlg")->*answer)();
        Wait(1);
        EXPECT_FALSE(windows.IsModalWindowOpened());
    }
    // Three questions leave exactly three results: the closing that follows Ok or Cancel must not
    // add a Closed of its own.
    EXPECT_THAT(results, ElementsAre(MessageBoxResult::Ok, MessageBoxResult::Cancel, MessageBoxResult::Closed));

    const Completion<> closed = Container::Get<IMessageBoxProvider>()->Current()->MessageAsync("Hi", "Done.", "");
    Wait(1);
    windows.GetWindow("Win1BtnDlg")->OnOkPressed();
    EXPECT_TRUE(StepUntil([&] { return closed.IsDone(); }));
    // Only "Hi" counts here; the three questions above had empty titles and logged nothing.
    EXPECT_EQ(LogCount("MessageBox: title not implemented!"), 1);
}

TEST_F(StartUpServicesTest, ALinkOfTheConsentOpensTheAddressInItsStrings)
{
    StartGame();
    // The link is the whole message, so a tap at the centre of the text lands on it.
    const auto tapLink = [](const std::string& id) {
        auto* window =
            Container::Get<IWindowsManager>()->OpenWindow<Windows::WinConsent>({"<link=" + id + ">MMMMM</link>"});
        Wait(1);
        PointerEvent tap;
        tap.position =
            window->GetNode().FindDescendant("Message")->GetComponent<RectTransform>()->ScreenBounds().Center();
        window->OnPointerClick(tap);
    };

    auto* consent = Container::Get<IWindowsManager>()->OpenWindow<Windows::WinConsent>();
    Wait(1);
    EXPECT_THAT(consent->GetNode().FindDescendant("Message")->GetComponent<Text>()->GetText(),
                testing::HasSubstr("<link=POLICY_LINK>"));
    consent->Close();
    Wait(1);

    tapLink("POLICY_LINK");
    EXPECT_THAT(Desktop::LastOpenedUrl(), testing::EndsWith("/privacy"));
    ExpectError("WinConsent: Unknown key 'NOWHERE'");
    tapLink("NOWHERE");
}
} // namespace
} // namespace Game
