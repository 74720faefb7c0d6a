#include "game/scenes/closeup_handlers.h"

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/input/input_manager.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"

namespace Game
{
namespace
{
/// The framed close-up sits this far above the middle of the screen.
constexpr int FrameLift = 30;

void Place(RectTransform& rect, Rect area)
{
    rect.SetSize(area.Size());
    rect.GetNode().SetPosition(area.Min() + area.Size() * rect.Pivot());
}
} // namespace

void CloseupHandlerBase::Describe(Type<CloseupHandlerBase>& type)
{
    type.Base<Component>().Field("blockerCollider", &CloseupHandlerBase::blockerCollider);
}

void CloseupHandlerBase::OnCreate()
{
    // On the starter, since the handler switches its own node off at once and is found only once registered.
    RoutineStarter::StartRoutine(RegisterWithScenesManager());
    SetActive(false);
}

Routine<> CloseupHandlerBase::RegisterWithScenesManager()
{
    // The first scene wakes up before start-up has made the manager.
    co_await WaitUntil([] { return Container::TryGet<IScenesManager>() != nullptr; });
    Container::Get<IScenesManager>()->RegisterCloseupHandler(handlerId, this);
}

void CloseupHandlerBase::Block(Rect area)
{
    Place(*blockerCollider, area);
}

void FrameCloseupHandler::Describe(Type<FrameCloseupHandler>& type)
{
    type.Base<CloseupHandlerBase>()
        .Field("frame", &FrameCloseupHandler::frame)
        .Field("backCloseButton", &FrameCloseupHandler::backCloseButton)
        .Field("closeButton", &FrameCloseupHandler::closeButton);
}

void FrameCloseupHandler::OnCreate()
{
    backCloseButton->OnClick.AddListener(this, &FrameCloseupHandler::Close);
    closeButton->OnClick.AddListener(this, &FrameCloseupHandler::Close);
    CloseupHandlerBase::OnCreate();
}

void FrameCloseupHandler::SetRect(Camera& renderCamera, int x, int y, int width, int height)
{
    Node& eye = renderCamera.GetNode();
    eye.SetPosition({static_cast<float>(x), static_cast<float>(y - FrameLift), eye.Position().z});
    const Rect area{0, 0, static_cast<float>(width), static_cast<float>(height)};
    Place(*frame, area);
    Block(area);
}

void FrameCloseupHandler::Close()
{
    // Otherwise the same touch would reach the scene that gets the focus back.
    if (auto* input = InputSystem::InputManager::Instance())
    {
        input->ResetInput();
    }
    OnClickClose()();
}

void FullScreenCloseupHandler::Describe(Type<FullScreenCloseupHandler>& type)
{
    type.Base<CloseupHandlerBase>();
}

void FullScreenCloseupHandler::SetRect(Camera& renderCamera, int x, int y, int, int)
{
    // A framed close-up may have left the camera elsewhere.
    Node& eye = renderCamera.GetNode();
    eye.SetPosition({static_cast<float>(x), static_cast<float>(y), eye.Position().z});
    Block(CameraTools::CameraManager::GetCameraWorldRect(renderCamera));
}
} // namespace Game
