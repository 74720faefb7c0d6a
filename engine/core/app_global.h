#pragma once

#include "engine/core/point.h"
#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/math/rect.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class EventSystem;
}

namespace OrvelEngine
{

namespace ResourceSystem
{
struct GraphProfile;
}

namespace Types
{

/// The store that a build is made for.
enum class Platform
{
    Windows,
    OsX,
    IOS,
    Google,
    Amazon,
};

/// The platform's name in addresses and file names: "windows", "osx", "ios", "google" or "amazon".
std::string PlatformName(Platform platform);

} // namespace Types

/// The switch of the scene's input, beside the UI's. The input manager that is the instance registers itself.
class IUserInput : public virtual Object
{
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
};

/// Application-wide facts that every layer reads: mode, screen shape, touch thresholds, and whether the player may
/// interact. Main thread only.
class AppGlobal
{
public:
    struct Constants
    {
        static constexpr Vector2 DefaultSceneSize{1024, 768};
        static constexpr float MaxSceneScaleDefault = 2.5f;
        static constexpr const char* HoTag = "hiddenObj";
        static constexpr const char* SceneMainLayer = "SceneMain";
        static constexpr const char* SceneTopLayer = "SceneTop";
        static constexpr const char* UI = "UI";
        static constexpr const char* OverUI = "OverUI";
        static constexpr const char* CloseupCameraName = "_closeupCamera";
        static constexpr const char* SceneUICameraName = "_sceneUICamera";
        static constexpr const char* TopCameraName = "_topCamera";
        static constexpr int MultihintObjCount = 3;
    };

    static constexpr float TouchPolyRadiusDefault = 24;
    static constexpr int TouchPolySideCount = 12;
    static constexpr float DragThresholdPix = 25;
    static constexpr float DragThresholdMm = 3;
    /// In centimetres; `FingerShiftPix` serves when the screen reports no density.
    static constexpr Vector2 FingerShiftDistance{-1, 0.5f};
    static constexpr Vector2 FingerShiftPix{40, 20};

    /// Chooses the language and computes the safe area and input thresholds. Runs at every engine start.
    static void InitAppVars();
    /// Forgets the graphic profile, when the application root goes.
    static void DestroyObject();
    /// Forgets everything, as a new process would. A soft restart does not do this.
    static void Reset();

    /// Selects sandbox keys and endpoints. Starts as the setting "SandboxMode".
    static bool IsSandbox();
    static void SetIsSandbox(bool value);
    static Types::Platform Platform() { return Types::Platform::Google; }
    static bool IsAppQuitting();
    static void SetAppQuittingFlag(bool value);

    /// In fractions of the screen; nothing when all of it is safe.
    static std::optional<Rect> SafeArea();
    static void SetSafeArea(std::optional<Rect> value);
    static float ScreenAspectRatio();
    /// The screen's diagonal is under seven inches.
    static bool IsPhone();
    static bool IsExtraWide();
    static const ResourceSystem::GraphProfile& GraphResProfile();

    /// In screen pixels.
    static float TouchDragDistance();
    static void SetTouchDragDistance(float value);
    static float MouseDragDistance();
    static void SetMouseDragDistance(float value);
    /// In seconds.
    static float DoubleClickTimeout();
    static void SetDoubleClickTimeout(float value);

    /// The fingertip as a polygon around the origin, in scene units; empty before `CalcTouchPoly`.
    static const std::vector<Types::Point>& TouchPoly();
    static float TouchPolyRadius();
    static void SetTouchPolyRadius(float value);
    static double TouchPolyArea();
    static void SetTouchPolyArea(double value);
    /// How far a dragged item is held from the finger, in scene units.
    static Vector2 GetFingerShift(bool leftHand);
    /// Both take the height of the camera's view, first in scene units and then in screen pixels.
    static void CalcFingerShift(float heightInUnits, float heightInPixels);
    static void CalcTouchPoly(float heightInUnits, float heightInPixels);

    /// Pauses or resumes music and ambience at once; pausing also stops all sounds. The players listen to
    /// `OnPauseAllAudio` while they are the instances.
    static void PauseAllAudio(bool pause);
    static Signal<bool>& OnPauseAllAudio();

    /// Null until the first scene is up.
    static EventSystem* CurrentEventSystem();

    /// Both the UI and the scene gestures take input.
    static bool UserControlsEnabled();
    static void SetUserControlsEnabled(bool value);
    static bool UserControlsUIEnabled();
    static void SetUserControlsUIEnabled(bool value);
    static bool UserControlsInputEnabled();
    static void SetUserControlsInputEnabled(bool value);
    /// Null, or the input that `UserControlsInputEnabled` switches.
    static void SetUserInput(IUserInput* input);
    /// To keep the player out for a while: push, disable the controls, and pop afterwards.
    static void UserControlsPushState();
    static void UserControlsPopState();

    static void Describe(Type<AppGlobal>& type);
};

} // namespace OrvelEngine
