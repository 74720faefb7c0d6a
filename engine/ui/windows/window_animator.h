#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"

namespace OrvelEngine::Windows
{

/// A component beside a window that animates its coming and going. Each animation calls `onFinish` exactly once.
class IWindowAnimator : public virtual Object
{
public:
    using FinishCallback = Callback<void(bool forced)>;

    virtual void StartOpenAnimation(FinishCallback onFinish) = 0;
    virtual void StartCloseAnimation(FinishCallback onFinish) = 0;
};

/// For a window that appears and disappears at once, in place of the default animator.
class WindowAnimatorEmpty final : public Component, public IWindowAnimator
{
public:
    static void Describe(Type<WindowAnimatorEmpty>& type);

    void StartOpenAnimation(FinishCallback onFinish) override { onFinish(false); }
    void StartCloseAnimation(FinishCallback onFinish) override { onFinish(false); }
};

} // namespace OrvelEngine::Windows
