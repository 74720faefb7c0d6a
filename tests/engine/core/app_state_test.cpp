/*
 * Checks application-wide state: language choice, plural forms, configuration loading, touch
 * measures and the switching of user controls. Much of it is static, so the fixture resets it
 * before and after each test, and the language tests feed a device locale through an environment
 * variable.
 */
#include "engine/app/configuration.h"
#include "engine/core/app_global.h"
#include "engine/core/app_langs.h"
#include "engine/core/text/text_utils.h"
#include "engine/input/input_manager.h"
#include "platform/ui/events/event_system.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace OrvelEngine
{
namespace
{

class AppStateTest : public Testing::PlatformTest
{
protected:
    AppStateTest() { AppGlobal::Reset(); }

    ~AppStateTest() override
    {
        // The variable belongs to the whole process and would otherwise reach later tests.
        unsetenv("LC_ALL");
        AppGlobal::Reset();
        AppLangs::Reset();
    }

    static void UseDevice(const char* locale, std::vector<std::string> supported)
    {
        setenv("LC_ALL", locale, 1);
        // The earlier choice is dropped once the new locale is in place, so that the language is
        // worked out afresh.
        AppLangs::Reset();
        AppLangs::SetLangsContainer({std::move(supported)});
    }
};

TEST_F(AppStateTest, ChoosesASupportedLanguageOrTheInternalOne)
{
    // Austrian German finds de-DE by language alone. French, Japanese and the C locale all end at
    // en-US, but French alone counts as forced.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"de_AT.UTF-8", "de-DE", false}, {"fr_FR", "en-US", true}, {"ja_JP", "en-US", false}, {"C", "en-US", false}};
    for (const auto& [locale, code, forced] : cases)
    {
        UseDevice(locale, {"en-US", "de-DE"});
        AppLangs::Init();
        EXPECT_EQ(AppLangs::LangCode(), code) << locale;
        EXPECT_EQ(AppLangs::IsLangForced(), forced) << locale;
        EXPECT_EQ(AppLangs::IsLangInternal(), AppLangs::LangCode() == "en-US") << locale;
    }
    EXPECT_EQ(Testing::LogCount("App language is set to: 'en-US' (forced)"), 1);
}

TEST_F(AppStateTest, PluralFormsFollowTheLanguage)
{
    UseDevice("ru_RU", {"ru-RU"});
    // Russian goes by the last digit, except that 11, 12, 14 and 111 take the third form: 21 is
    // form 0, yet 11 is form 2.
    const std::vector<int> countsByForm[] = {{1, 21, 101}, {2, 4, 22, 104}, {5, 10, 11, 12, 14, 25, 111}};
    for (int form = 0; form < 3; ++form)
    {
        for (const int count : countsByForm[form])
        {
            EXPECT_EQ(TextUtils::GetPluralIndex(count), form) << count;
        }
    }

    UseDevice("en_GB", {"en-US"});
    EXPECT_EQ(TextUtils::GetPluralIndex(21), 1);
    Testing::ExpectError("Plural forms only for numbers more then 0.");
    EXPECT_EQ(TextUtils::GetPluralIndex(0), -1);
}

TEST_F(AppStateTest, ShippedConfigurationsLoad)
{
    EXPECT_NO_THROW(Configuration::OrvelConfiguration("develop"));
    EXPECT_NO_THROW(Configuration::OrvelConfiguration("release"));
    // The matcher has to call the code itself to catch the exception, hence the lambda.
    EXPECT_THAT([] { Configuration::OrvelConfiguration("beta"); },
                testing::ThrowsMessage<std::invalid_argument>("Can't load configuration file: configs/beta"));
}

TEST_F(AppStateTest, TouchMeasuresFollowTheScreenDensityAndTheCamera)
{
    const auto& eventSystem = Node::Create("events").AddComponent<EventSystem>();
    AppGlobal::InitAppVars();
    EXPECT_FALSE(AppGlobal::SafeArea());
    EXPECT_EQ(eventSystem.DragThreshold(), 11);

    AppGlobal::CalcTouchPoly(1440, 960);
    EXPECT_FLOAT_EQ(AppGlobal::TouchPolyRadius(), 27);
    // The point lies 30 degrees round the circle: 27 * cos 30° is 23.4 and 27 * sin 30° is 13.5,
    // cut to whole numbers.
    EXPECT_EQ(AppGlobal::TouchPoly().at(1), Types::Point(23, 13));
    // A regular twelve-sided polygon has an area of three times the squared radius, here 2187. The
    // tolerance covers corners cut to whole coordinates.
    EXPECT_NEAR(AppGlobal::TouchPolyArea(), 3 * 27 * 27, 100);

    AppGlobal::CalcFingerShift(1440, 960);
    EXPECT_EQ(AppGlobal::GetFingerShift(false), (Vector2{-56, 28}));
    EXPECT_EQ(AppGlobal::GetFingerShift(true), (Vector2{56, 28}));
}

TEST_F(AppStateTest, PoppingRestoresEachControlSeparately)
{
    const auto& eventSystem = Node::Create("events").AddComponent<EventSystem>();
    Node::Create("input").AddComponent<InputSystem::InputManager>();
    // Input is switched off before the state is saved, so popping must bring back the event system
    // but leave the input manager off.
    AppGlobal::SetUserControlsInputEnabled(false);

    AppGlobal::UserControlsPushState();
    AppGlobal::SetUserControlsEnabled(false);
    EXPECT_FALSE(eventSystem.Enabled());
    AppGlobal::UserControlsPopState();
    Testing::ExpectError("UserControlsPopState: empty stack!");
    // Popping an empty stack reports an error and changes nothing, as the checks below show.
    AppGlobal::UserControlsPopState();

    EXPECT_TRUE(eventSystem.Enabled());
    EXPECT_FALSE(InputSystem::InputManager::Instance()->Enabled());
    EXPECT_FALSE(AppGlobal::UserControlsEnabled());
}

} // namespace
} // namespace OrvelEngine
