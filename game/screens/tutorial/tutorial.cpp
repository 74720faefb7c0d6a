/*
 * Runs one tutorial step at a time, from the script that builds it to the record that it is
 * completed. `Show` asks the script for a step and makes it current; `Hide` completes it, takes it
 * down, runs the close callbacks and only then forgets it. Leaving the step's scene goes straight
 * from taking down to forgetting. `isStepShown` and `currentEntity` are separate because the
 * entity outlives its time on screen by the length of those callbacks.
 */
#include "game/screens/tutorial/tutorial.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/records/tutorial_db_access.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/analytics/game_analytics_manager.h"
#include "platform/core/guarded.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/layout.h"

#include <algorithm>

namespace Game::TutorialSystem
{

namespace
{

const ConsoleLogger Logger("Tutorial");

constexpr const char* StringsPath = "Assets/GameData/_scenes/ui/_locale/tutorial";

} // namespace

void ITutorial::Describe(Type<ITutorial>& type)
{
    type.Base<IDisposable>()
        .Property("IsActive", &ITutorial::IsActive)
        .Property("CurrentEntity", &ITutorial::CurrentEntity)
        .Property("OnCloseHandler", &ITutorial::OnCloseHandler)
        .Property("Locale", &ITutorial::Locale)
        .Method("Show", &ITutorial::Show)
        .Method("Hide", &ITutorial::Hide)
        .Method("SetCompleted", &ITutorial::SetCompleted)
        .Method("IsCompleted", &ITutorial::IsCompleted);
}

void Tutorial::Describe(Type<Tutorial>& type)
{
    type.Base<ITutorial>().Constructor<>().Method(
        "CreateAnimationsList", [](Tutorial&, int capacity) { return CreateAnimationsList(capacity); });
}

// When the script can't be loaded, the constructor stops with `luaHelper` and both managers null.
// `Show` then gets no step and returns, and `SetCompleted` skips the analytics.
Tutorial::Tutorial() : luaHelper(std::make_unique<LuaScriptHelper>())
{
    if (!luaHelper->LoadScript(Utils::PathCombine(AppPaths::LuaScripts(), "_configs", "tutorial_config.lua"), this))
    {
        luaHelper.reset();
        Logger.Error("Can't load lua settings file");
        return;
    }
    for (const std::string& name : DataAccessLayer::TutorialDbAccess::GetCompletedTutorialsList())
    {
        completedTutorials.insert(Strings::ToLower(name));
    }
    scenesManager = Container::Get<IScenesManager>();
    analyticsManager = Container::Get<Game::Analytics::IGameAnalyticsManager>();
    LocaleManager::Instance()->LoadStrings(StringsPath, LocaleGroupName, true);
    locale = LocaleManager::Instance()->GetGroup(LocaleGroupName, true);
}

Tutorial::~Tutorial() = default;

// Without a step from the script nothing changes, and `onClose` is dropped. All state is set
// before `step->Show()`, so a step that is hidden from within its own `Show` is closed normally,
// and the local `step` keeps it alive until the call returns.
void Tutorial::Show(const std::string& name, Callback<void()> onClose)
{
    if (currentEntity)
    {
        Logger.ErrorFormat(R"(Another tutorial "{0}" is active. Try show "{1}".)", currentEntity->Name(), name);
        return;
    }
    const std::optional<VarArgs> results =
        luaHelper ? luaHelper->CallFunction<VarArgs>("extern_Show", name, &animationHandler) : std::nullopt;
    const auto step =
        results && !results->empty() ? results->front().GetOr<std::shared_ptr<ITutorialEntity>>(nullptr) : nullptr;
    if (!step)
    {
        return;
    }
    Layout::RebuildDirty();
    onCloseAction = std::move(onClose);
    currentEntity = step;
    isStepShown = true;
    scenesManager->OnSceneDeactivated().AddListener(this, &Tutorial::OnSceneDeactivated);
    step->Show();
}

void Tutorial::Hide()
{
    if (!isStepShown)
    {
        return;
    }
    SetCompleted(currentEntity->Name());
    TakeDownStep();
    // A failing script must not leave a step behind that keeps all later ones out.
    Guarded([this] { onCloseAction(); });
    onCloseHandler.InvokeGuarded();
    ForgetStep();
}

// The insertion doubles as the test for repeats: after "Intro", a call with "intro" returns early,
// so the database write and the analytics event happen once per name.
void Tutorial::SetCompleted(const std::string& name)
{
    if (!completedTutorials.insert(Strings::ToLower(name)).second)
    {
        return;
    }
    DataAccessLayer::TutorialDbAccess::SetCompleted(name);
    if (analyticsManager)
    {
        analyticsManager->Send(Game::Analytics::AnalyticsEvent("tutorial").AddAttribute("entity_name", name));
    }
}

bool Tutorial::IsCompleted(std::string_view name) const
{
    return completedTutorials.contains(Strings::ToLower(name));
}

AnimationList Tutorial::CreateAnimationsList(int capacity)
{
    AnimationList list;
    // A negative capacity is raised to 0 first; cast directly, -1 would become the largest
    // `size_t` and `reserve` would throw.
    list.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    return list;
}

void Tutorial::Dispose()
{
    if (std::exchange(isDestroyed, true))
    {
        return;
    }
    if (auto* manager = LocaleManager::Instance(); manager && manager->IsGroupExists(LocaleGroupName))
    {
        manager->DeleteGroup(LocaleGroupName);
    }
    luaHelper.reset();
}

void Tutorial::OnSceneDeactivated(SceneBase* scene)
{
    // The lambda dereferences `scene`, but it runs only after the null test in the condition
    // below.
    const auto isInScene = [scene](const auto& animation) { return animation->Scene() == &scene->GetNode(); };
    if (scene && isStepShown && std::ranges::any_of(currentEntity->Animations(), isInScene))
    {
        TakeDownStep();
        ForgetStep();
    }
}

// The flag is cleared first, so that a `Hide` call made while the step goes down returns at once
// instead of completing it twice.
void Tutorial::TakeDownStep()
{
    isStepShown = false;
    if (scenesManager)
    {
        scenesManager->OnSceneDeactivated().RemoveListener(this, &Tutorial::OnSceneDeactivated);
    }
    animationHandler.CancelAll();
    currentEntity->Hide();
}

void Tutorial::ForgetStep()
{
    onCloseAction = {};
    currentEntity.reset();
}

} // namespace Game::TutorialSystem
