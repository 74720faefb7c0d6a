#pragma once

#include "engine/scenes/manager/closeup_handler.h"
#include "platform/math/rect.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

namespace Platform
{
class Button;
class RectTransform;
} // namespace Platform

namespace Game
{
/// A close-up handler that registers itself with the scene manager, and is switched off until it is needed.
class CloseupHandlerBase : public Component, public ICloseupHandler
{
public:
    static void Describe(Type<CloseupHandlerBase>& type);

    Callback<void()> OnClickClose() const override { return onClickClose; }
    void SetOnClickClose(Callback<void()> value) override { onClickClose = std::move(value); }
    void SetActive(bool value) override { GetNode().SetActive(value); }

protected:
    explicit CloseupHandlerBase(const char* handlerId) : handlerId(handlerId) {}

    void OnCreate() override;
    /// Touches within `area` of the world go to the close-up, and not to the UI behind it.
    void Block(Rect area);

private:
    Routine<> RegisterWithScenesManager();

    const char* handlerId;
    Ref<RectTransform> blockerCollider;
    Callback<void()> onClickClose;
};

/// The handler "default": a frame with a close button. A tap beside the frame closes it too.
class FrameCloseupHandler final : public CloseupHandlerBase
{
public:
    static void Describe(Type<FrameCloseupHandler>& type);

    FrameCloseupHandler() : CloseupHandlerBase("default") {}

    void SetRect(Camera& renderCamera, int x, int y, int width, int height) override;

protected:
    void OnCreate() override;

private:
    void Close();

    Ref<RectTransform> frame;
    Ref<Button> backCloseButton;
    Ref<Button> closeButton;
};

/// The handler "full_screen". It has no close control: its opener or the back key closes it.
class FullScreenCloseupHandler final : public CloseupHandlerBase
{
public:
    static void Describe(Type<FullScreenCloseupHandler>& type);

    FullScreenCloseupHandler() : CloseupHandlerBase("full_screen") {}

    void SetRect(Camera& renderCamera, int x, int y, int width, int height) override;
};
} // namespace Game
