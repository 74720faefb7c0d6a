#pragma once

#include "engine/scenes/base/component_init_order.h"
#include "platform/core/console.h"
#include "platform/math/vector.h"
#include "platform/objects/component.h"

#include <optional>
#include <string>

namespace OrvelEngine
{
class IScenesManager;

namespace Chapters
{
class IChaptersManager;
}

/// The component on the root of every content scene. It turns the scene manager's calls into hooks, counts the
/// player's visits and fits the camera to the scene. OnUpdate runs while the root is on; OnDestroy at the unload.
class SceneBase : public Component, public IComponentInitOrder
{
public:
    static void Describe(Type<SceneBase>& type);

    /// The size of the sprite group of that name, or the default scene size.
    static Vector2 GetDefaultSize(const std::string& sceneName);
    /// The height of the largest view with that aspect ratio that fits in the scene.
    static float GetOptimalCamHeight(Vector2 sceneSize, float aspectRatio);

    /// The root's name, which keys the scene's stored values, strings and sprites.
    const std::string& SceneName() const { return Name(); }
    bool Active() const { return active; }
    bool InFocus() const { return inFocus; }
    /// How often the scene was activated in the current chapter, over all runs.
    int EntryCount() const { return entryCount; }
    virtual float ViewportAspectRatio() const { return viewportAspectRatio; }
    /// The camera's half height when it shows as much of the scene as it can.
    virtual float CameraMaxSize();
    virtual Vector2 Size();

    IScenesManager* ScenesManager() const;
    /// Null for a scene loaded before the chapters manager exists.
    Chapters::IChaptersManager* ChaptersManager() const;
    /// Empty while no chapter is loaded.
    std::string ChapterName() const;

    InitOrderList Order() const override { return InitOrderList::SceneBase; }
    void OrderedInit() override;

    /// Runs once, after every component of the scene is initialised and created. An exception fails the load.
    virtual void OnInit() {}
    /// On the old scene, before a switch covers it.
    virtual void BeforeFadeIn() {}
    /// On the new scene, once a switch has uncovered it.
    virtual void AfterFadeOut() {}
    virtual void SetupCamera();

    /// Each changes the scene's state and runs its hook, unless the state is so already.
    void OnActivateBase();
    void OnDeactivateBase();
    void OnFocusBase();
    void OnFocusLostBase();

    /// Writes `message` as it is, after the class's and the scene's name.
    virtual void Log(const std::string& message, LogType kind = LogType::Error) const;

protected:
    virtual float GetViewportAspectRatio() const;

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}

private:
    std::optional<Vector2> defaultSize;
    float cameraMaxSize = 0;
    float viewportAspectRatio = 0;
    int entryCount = 0;
    bool inFocus = false;
    bool active = false;
};
} // namespace OrvelEngine
