/*
 * Holds the application-wide values in one static `state` and computes them from the screen, the
 * device and the settings. `InitAppVars` fills the safe area and the input thresholds at start,
 * while the sandbox flag and the graphic profile are worked out on first use and then cached.
 * `CalcFingerShift` and `CalcTouchPoly` turn physical sizes into scene units and need the camera's
 * view height. The switches for player input are not stored here but read from and written to the
 * event system and the registered input; only the saved pairs for push and pop live in `state`.
 */
#include "engine/core/app_global.h"

#include "engine/core/app_langs.h"
#include "engine/core/graph_profile.h"
#include "engine/core/logger.h"
#include "platform/graphics/screen.h"
#include "platform/math/scalar.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"
#include "platform/ui/events/event_system.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <numbers>

namespace OrvelEngine
{

std::string Types::PlatformName(Platform platform)
{
    switch (platform)
    {
    case Platform::Windows:
        return "windows";
    case Platform::OsX:
        return "osx";
    case Platform::IOS:
        return "ios";
    case Platform::Google:
        return "google";
    case Platform::Amazon:
        return "amazon";
    }
    // Reached just by a value outside the enumeration. With no default label in the switch,
    // compilers can warn when a new platform has no name.
    return "unknown";
}

namespace
{

using ResourceSystem::GraphProfile;

constexpr float CentimetresPerInch = 2.54f;
constexpr float MillimetresPerInch = 25.4f;

struct UserControlsState
{
    bool uiEnabled;
    bool inputEnabled;
};

struct State
{
    // Empty until the first `IsSandbox` or `SetIsSandbox`.
    std::optional<bool> isSandbox;
    bool isAppQuitting = false;
    // Empty both before `InitAppVars` and when the whole screen is safe.
    std::optional<Rect> safeArea;
    // Points into `ProfilesList` and owns nothing.
    const GraphProfile* graphResProfile = nullptr;
    float touchDragDistance = 0;
    float mouseDragDistance = 0;
    float doubleClickTimeout = 0;
    std::vector<Types::Point> touchPoly;
    float touchPolyRadius = 0;
    double touchPolyArea = 0;
    Vector2 fingerShift;
    std::vector<UserControlsState> controlsStateStack;
};

State state;

/// Registered by the folders above, and kept by `Reset` as their owners are.
Ref<IUserInput> userInput;
Signal<bool> pauseAllAudio;

std::string RectText(const Rect& rect)
{
    return Format("({0}, {1}, {2}, {3})", rect.x, rect.y, rect.width, rect.height);
}

// Turns pixels into fractions of the screen. On a 2000 by 1000 screen, an area at (100, 0) of 1800
// by 1000 becomes (0.05, 0, 0.9, 1).
std::optional<Rect> NormalisedSafeArea(const Rect& area, Vector2 screen)
{
    // An area within a pixel of the full screen in both directions counts as full. The NaN test
    // has to be explicit, because comparisons with NaN are false and would let it through.
    if (std::isnan(area.width) || std::isnan(area.height) || (screen.x - area.width < 1 && screen.y - area.height < 1))
    {
        return std::nullopt;
    }
    return Rect{area.x / screen.x, area.y / screen.y, area.width / screen.x, area.height / screen.y};
}

const GraphProfile& ChooseProfile()
{
    constexpr int LowMemoryMegabytes = 1024;
    const std::vector<GraphProfile>& profiles = ResourceSystem::GraphProfilesConsts::ProfilesList;
    // The first profile whose `Ppu` is not 1 is the dense one. Devices with 1024 MB or less get
    // the front of the list, as does a list with no dense profile, so the list must not be empty.
    const auto dense = std::ranges::find_if(profiles, [](const GraphProfile& profile) { return profile.Ppu != 1; });
    return Device::SystemMemoryMegabytes() <= LowMemoryMegabytes || dense == profiles.end() ? profiles.front() : *dense;
}

} // namespace

void AppGlobal::InitAppVars()
{
    EngineLog.Info("Detected language: " + AppLangs::SystemLanguageStr());
    AppLangs::Init();

    state.mouseDragDistance = 10;
    state.doubleClickTimeout = 0.3f;

    state.safeArea = NormalisedSafeArea(Screen::SafeArea(), Screen::Size());
    EngineLog.InfoFormat("SafeArea: {0} / {1}", RectText(Screen::SafeArea()),
                         state.safeArea ? RectText(*state.safeArea) : "null");

    // At 320 dpi, 3 mm gives 320 * 3 / 25.4, about 37.8 pixels, and the event system gets 38.
    // Without a density, the 25 pixels are scaled by the profile: 50 for a `Ppu` of 2.
    state.touchDragDistance = Screen::Dpi() > 0 ? Screen::Dpi() * DragThresholdMm / MillimetresPerInch
                                                : DragThresholdPix * static_cast<float>(GraphResProfile().Ppu);
    if (EventSystem* eventSystem = CurrentEventSystem())
    {
        eventSystem->SetDragThreshold(RoundToInt(state.touchDragDistance));
    }
    EngineLog.InfoFormat("TouchDragDistance = {0}", state.touchDragDistance);
}

// The next `GraphResProfile` chooses afresh; all other values stay.
void AppGlobal::DestroyObject()
{
    state.graphResProfile = nullptr;
}

// Thresholds fall to 0 until `InitAppVars` runs again, and saved control states are lost, so a pop
// that was still due finds an empty stack.
void AppGlobal::Reset()
{
    state = {};
}

bool AppGlobal::IsSandbox()
{
    if (!state.isSandbox)
    {
        // The setting is read once; later changes to it go unseen until `Reset`. `SetIsSandbox`
        // changes the cached value and does not write the setting.
        state.isSandbox = Settings::GetInt("SandboxMode") != 0;
    }
    return *state.isSandbox;
}

void AppGlobal::SetIsSandbox(bool value)
{
    state.isSandbox = value;
}

bool AppGlobal::IsAppQuitting()
{
    return state.isAppQuitting;
}

void AppGlobal::SetAppQuittingFlag(bool value)
{
    state.isAppQuitting = value;
}

std::optional<Rect> AppGlobal::SafeArea()
{
    return state.safeArea;
}

void AppGlobal::SetSafeArea(std::optional<Rect> value)
{
    state.safeArea = value;
}

float AppGlobal::ScreenAspectRatio()
{
    return Screen::Size().x / Screen::Size().y;
}

bool AppGlobal::IsPhone()
{
    constexpr float TabletInches = 7;
    // Compares squares to spare the root: 1920 by 1080 at 400 dpi is 4.8 by 2.7 inches, and 30.33
    // is under 49. A screen without a density is never a phone.
    return Screen::Dpi() > 0 && (Screen::Size() / Screen::Dpi()).SqrMagnitude() < TabletInches * TabletInches;
}

bool AppGlobal::IsExtraWide()
{
    // Exactly 2:1 is not extra wide; 2340 by 1080, about 2.17, is.
    return ScreenAspectRatio() > 2;
}

const GraphProfile& AppGlobal::GraphResProfile()
{
    if (!state.graphResProfile)
    {
        state.graphResProfile = &ChooseProfile();
        EngineLog.InfoFormat("Selected resources ppu: {0}", state.graphResProfile->Ppu);
    }
    return *state.graphResProfile;
}

float AppGlobal::TouchDragDistance()
{
    return state.touchDragDistance;
}

void AppGlobal::SetTouchDragDistance(float value)
{
    state.touchDragDistance = value;
}

float AppGlobal::MouseDragDistance()
{
    return state.mouseDragDistance;
}

void AppGlobal::SetMouseDragDistance(float value)
{
    state.mouseDragDistance = value;
}

float AppGlobal::DoubleClickTimeout()
{
    return state.doubleClickTimeout;
}

void AppGlobal::SetDoubleClickTimeout(float value)
{
    state.doubleClickTimeout = value;
}

const std::vector<Types::Point>& AppGlobal::TouchPoly()
{
    return state.touchPoly;
}

float AppGlobal::TouchPolyRadius()
{
    return state.touchPolyRadius;
}

// Changes the number alone: the polygon and its area stay as `CalcTouchPoly` left them.
void AppGlobal::SetTouchPolyRadius(float value)
{
    state.touchPolyRadius = value;
}

double AppGlobal::TouchPolyArea()
{
    return state.touchPolyArea;
}

void AppGlobal::SetTouchPolyArea(double value)
{
    state.touchPolyArea = value;
}

Vector2 AppGlobal::GetFingerShift(bool leftHand)
{
    // The shift is stored for the right hand and mirrored in x for the left.
    return {leftHand ? -state.fingerShift.x : state.fingerShift.x, state.fingerShift.y};
}

void AppGlobal::CalcFingerShift(float heightInUnits, float heightInPixels)
{
    const Vector2 pixels =
        Screen::Dpi() > 0 ? FingerShiftDistance * (Screen::Dpi() / CentimetresPerInch) : FingerShiftPix;
    // Units per pixel: a view 768 units high on 1536 pixels halves the pixel distance.
    // `heightInPixels` must not be zero.
    state.fingerShift = Types::Point(pixels * (heightInUnits / heightInPixels));
}

void AppGlobal::CalcTouchPoly(float heightInUnits, float heightInPixels)
{
    constexpr float RadiusCentimetres = 0.5f;
    // Half a centimetre at 300 dpi is 59.05 pixels, cut to 59; with 0.5 units per pixel the radius
    // is 29.5.
    const float pixels =
        Screen::Dpi() > 0 ? std::trunc(Screen::Dpi() / CentimetresPerInch * RadiusCentimetres) : TouchPolyRadiusDefault;
    state.touchPolyRadius = pixels * (heightInUnits / heightInPixels);

    // A repeated call replaces the polygon, so iterators taken from `TouchPoly` do not survive it.
    state.touchPoly.clear();
    ClipperLib::Path path;
    for (int side = 0; side < TouchPolySideCount; ++side)
    {
        // Twelve vertices, 30 degrees apart, start at (radius, 0) and run counterclockwise with y
        // up, which makes Clipper's signed area positive.
        const float angle = static_cast<float>(side) * 2 * std::numbers::pi_v<float> / TouchPolySideCount;
        const Types::Point vertex(Vector2{std::cos(angle), std::sin(angle)} * state.touchPolyRadius);
        state.touchPoly.push_back(vertex);
        // Clipper's coordinates are integers, so the area leaves out fractions of a unit.
        path.emplace_back(vertex.x, vertex.y);
    }
    state.touchPolyArea = ClipperLib::Area(path);
}

void AppGlobal::PauseAllAudio(bool pause)
{
    pauseAllAudio.Invoke(pause);
}

Signal<bool>& AppGlobal::OnPauseAllAudio()
{
    return pauseAllAudio;
}

EventSystem* AppGlobal::CurrentEventSystem()
{
    return EventSystem::Current();
}

bool AppGlobal::UserControlsEnabled()
{
    return UserControlsUIEnabled() && UserControlsInputEnabled();
}

void AppGlobal::SetUserControlsEnabled(bool value)
{
    SetUserControlsUIEnabled(value);
    SetUserControlsInputEnabled(value);
}

// A control that does not exist, before the first scene or during teardown, blocks nothing.

bool AppGlobal::UserControlsUIEnabled()
{
    return !CurrentEventSystem() || CurrentEventSystem()->Enabled();
}

// Without an event system the value is dropped, not kept for the next one.
void AppGlobal::SetUserControlsUIEnabled(bool value)
{
    if (EventSystem* eventSystem = CurrentEventSystem())
    {
        eventSystem->SetEnabled(value);
    }
}

bool AppGlobal::UserControlsInputEnabled()
{
    return !userInput || userInput->Enabled();
}

void AppGlobal::SetUserControlsInputEnabled(bool value)
{
    if (IUserInput* input = userInput.Get())
    {
        input->SetEnabled(value);
    }
}

void AppGlobal::SetUserInput(IUserInput* input)
{
    userInput = input;
}

// Saves the two switches apart and changes neither. Pairs nest: if the outer push saves on and the
// inner one off, the inner pop leaves the controls off and the outer pop turns them on.
void AppGlobal::UserControlsPushState()
{
    state.controlsStateStack.push_back({UserControlsUIEnabled(), UserControlsInputEnabled()});
}

void AppGlobal::UserControlsPopState()
{
    if (state.controlsStateStack.empty())
    {
        // An unmatched pop leaves the controls as they are.
        EngineLog.Error("UserControlsPopState: empty stack!");
        return;
    }
    const UserControlsState saved = state.controlsStateStack.back();
    state.controlsStateStack.pop_back();
    SetUserControlsUIEnabled(saved.uiEnabled);
    SetUserControlsInputEnabled(saved.inputEnabled);
}

void AppGlobal::Describe(Type<AppGlobal>& type)
{
    // Entries with a getter alone, such as `IsAppQuitting` and `SafeArea`, give scripts no setter,
    // though C++ has one.
    type.StaticProperty("IsSandbox", &IsSandbox, &SetIsSandbox)
        .StaticProperty("Platform", &AppGlobal::Platform)
        .StaticProperty("IsAppQuitting", &IsAppQuitting)
        .StaticProperty("SafeArea", &SafeArea)
        .StaticProperty("ScreenAspectRatio", &ScreenAspectRatio)
        .StaticProperty("IsPhone", &IsPhone)
        .StaticProperty("IsExtraWide", &IsExtraWide)
        .StaticProperty("UserControlsEnabled", &UserControlsEnabled, &SetUserControlsEnabled)
        .StaticProperty("UserControlsUIEnabled", &UserControlsUIEnabled, &SetUserControlsUIEnabled)
        .StaticProperty("UserControlsInputEnabled", &UserControlsInputEnabled, &SetUserControlsInputEnabled)
        .StaticMethod("UserControlsPushState", &UserControlsPushState)
        .StaticMethod("UserControlsPopState", &UserControlsPopState)
        .StaticMethod("PauseAllAudio", &PauseAllAudio);
}

} // namespace OrvelEngine
