#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

namespace Platform
{
class Camera;
}

namespace OrvelEngine
{
/// What surrounds a scene that is shown as a close-up: its frame, its close control, the blocker behind it.
class ICloseupHandler : public virtual Object
{
public:
    /// Runs when the player uses the handler's close control.
    virtual Callback<void()> OnClickClose() const = 0;
    virtual void SetOnClickClose(Callback<void()> onClickClose) = 0;

    virtual void SetActive(bool value) = 0;
    /// (x, y) is the centre of the close-up scene.
    virtual void SetRect(Camera& renderCamera, int x, int y, int width, int height) = 0;
};
} // namespace OrvelEngine
