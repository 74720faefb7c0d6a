#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "engine/scenes/animation/animation_handler.h"
#include "game/screens/tutorial/tutorial_entity.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace OrvelEngine
{
class IScenesManager;
class LocaleGroup;
class LuaScriptHelper;
class SceneBase;
} // namespace OrvelEngine

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::TutorialSystem
{

/// Shows one guided step at a time, and remembers which steps are completed. Names ignore case.
class ITutorial : public IDisposable
{
public:
    static void Describe(Type<ITutorial>& type);

    virtual bool IsActive() const = 0;
    /// Refused while a step is on screen, which it still is during its own close action. A step whose scene is left
    /// goes away uncompleted, and `onClose` does not run.
    virtual void Show(const std::string& name, Callback<void()> onClose = {}) = 0;
    /// Completes the step on screen, if there is one.
    virtual void Hide() = 0;
    virtual void SetCompleted(const std::string& name) = 0;
    virtual bool IsCompleted(std::string_view name) const = 0;

    virtual ITutorialEntity* CurrentEntity() const = 0;
    /// Raised after the close action of each step that `Hide` completes.
    virtual IOrvelEvent<>& OnCloseHandler() = 0;
    virtual const std::shared_ptr<LocaleGroup>& Locale() const = 0;
};

/// The tutorial whose steps are built by the script "_configs/tutorial_config.lua".
class Tutorial final : public ITutorial
{
public:
    static constexpr const char* LocaleGroupName = "tutorial";

    static void Describe(Type<Tutorial>& type);

    Tutorial();
    ~Tutorial() override;

    bool IsActive() const override { return currentEntity != nullptr; }
    void Show(const std::string& name, Callback<void()> onClose = {}) override;
    void Hide() override;
    void SetCompleted(const std::string& name) override;
    bool IsCompleted(std::string_view name) const override;

    ITutorialEntity* CurrentEntity() const override { return currentEntity.get(); }
    IOrvelEvent<>& OnCloseHandler() override { return onCloseHandler; }
    const std::shared_ptr<LocaleGroup>& Locale() const override { return locale; }

    static AnimationList CreateAnimationsList(int capacity);
    void Dispose() override;

private:
    void OnSceneDeactivated(SceneBase* scene);
    void TakeDownStep();
    void ForgetStep();

    std::shared_ptr<ITutorialEntity> currentEntity;
    OrvelEvent<> onCloseHandler;
    std::shared_ptr<LocaleGroup> locale;
    std::unique_ptr<LuaScriptHelper> luaHelper;
    /// In lower case.
    std::set<std::string> completedTutorials;
    AnimationHandler animationHandler;
    Ref<IScenesManager> scenesManager;
    Ref<Game::Analytics::IGameAnalyticsManager> analyticsManager;
    Callback<void()> onCloseAction;
    /// Between `Show` and the step's taking down; it stays the current one a little longer.
    bool isStepShown = false;
    bool isDestroyed = false;
};

} // namespace Game::TutorialSystem
