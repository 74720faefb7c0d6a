#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/events/pointer_event.h"

#include <optional>

namespace OrvelEngine::InputSystem
{

/// Tells whether the pointer is over the UI.
class IUiRaycastProvider : public virtual Object
{
public:
    /// The answer is kept until it is reset.
    virtual bool HasPointerOverUIObject() = 0;
    virtual void ResetHasPointerOverUIObject() = 0;
    /// Everything under the pointer now, topmost first; valid until the next call.
    virtual const std::vector<RaycastResult>& GetRaycastResults() = 0;
};

class UiRaycastProvider final : public IUiRaycastProvider
{
public:
    bool HasPointerOverUIObject() override;
    void ResetHasPointerOverUIObject() override { cachedAnswer.reset(); }
    const std::vector<RaycastResult>& GetRaycastResults() override;

private:
    std::optional<bool> cachedAnswer;
    std::vector<RaycastResult> results;
};

} // namespace OrvelEngine::InputSystem
