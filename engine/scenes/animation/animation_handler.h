#pragma once

#include "engine/scenes/animation/animation_entity.h"
#include "platform/types/value.h"

#include <memory>

namespace Platform
{
class Component;
class Tween;
} // namespace Platform

namespace OrvelEngine
{
namespace AnimationHandlerInternal
{
class AnimationEntityRepository;
struct AnimationData;
struct AnimationGroup;
} // namespace AnimationHandlerInternal

/// Tells a group's key (an animation's id, for scripts' ungrouped ones) and whether it was cancelled.
using AnimationGroupCallback = Callback<void(const Value& groupingObject, bool forced)>;

/// Keeps the running animations of a scene or window, so that they pause, resume and end with it.
///
/// Registering takes over the animation's own completion and gives an id, or -1 when it is refused. Animations under
/// one grouping object (any object, text or number) form a group. The group reports once, to the callback given with
/// its first member, when all members have ended. A null grouping object means no group. A tween whose
/// node is destroyed counts as cancelled.
class IAnimationHandler : public virtual Object
{
public:
    static void Describe(Platform::Type<IAnimationHandler>& type);

    virtual int RegisterEx(const Tween& tween, AnimationCallback onComplete = {}) = 0;
    virtual int RegisterEx(const Tween& tween, const Value& groupingObject, AnimationGroupCallback onComplete) = 0;
    virtual int RegisterEx(IAnimationEntity* entity, AnimationCallback onComplete, bool unregisterOnComplete) = 0;
    virtual int RegisterEx(IAnimationEntity* entity, const Value& groupingObject, AnimationGroupCallback onComplete,
                           bool unregisterOnComplete) = 0;
    /// For scripts: `animation` is a tween or an entity.
    virtual int Register(const Value& animation, const Value& groupingObject, AnimationGroupCallback onComplete,
                         bool unregisterOnComplete) = 0;
    /// Lets every IAnimationHandlerRegistar at or below `root`, active or not, register itself.
    virtual void RegisterAll(Component& root) = 0;

    /// Cancelling reports with `forced` true. An unknown id or group is logged as an error.
    virtual void Cancel(int id) = 0;
    virtual void CancelGroup(const Value& groupingObject) = 0;
    /// Groups first, then single animations, each from the newest back. Ids start at 0 again.
    virtual void CancelAll() = 0;

    virtual void Pause(int id) = 0;
    virtual void PauseGroup(const Value& groupingObject) = 0;
    virtual void PauseAll() = 0;
    virtual void Resume(int id) = 0;
    virtual void ResumeGroup(const Value& groupingObject) = 0;
    virtual void ResumeAll() = 0;

    virtual bool IsAnyAnimationRegistered() const = 0;
    virtual bool IsGroupExists(const Value& groupingObject) const = 0;
    virtual bool IsAnimationExists(int id) const = 0;
};

/// The animation registry. Callbacks may register and cancel freely, and may destroy the registry itself.
class AnimationHandler final : public IAnimationHandler
{
public:
    static void Describe(Platform::Type<AnimationHandler>& type);

    AnimationHandler();
    ~AnimationHandler() override;

    int RegisterEx(const Tween& tween, AnimationCallback onComplete = {}) override;
    int RegisterEx(const Tween& tween, const Value& groupingObject, AnimationGroupCallback onComplete) override;
    int RegisterEx(IAnimationEntity* entity, AnimationCallback onComplete, bool unregisterOnComplete) override;
    int RegisterEx(IAnimationEntity* entity, const Value& groupingObject, AnimationGroupCallback onComplete,
                   bool unregisterOnComplete) override;
    int Register(const Value& animation, const Value& groupingObject, AnimationGroupCallback onComplete,
                 bool unregisterOnComplete) override;
    void RegisterAll(Component& root) override;

    void Cancel(int id) override;
    void CancelGroup(const Value& groupingObject) override;
    void CancelAll() override;

    void Pause(int id) override;
    void PauseGroup(const Value& groupingObject) override;
    void PauseAll() override;
    void Resume(int id) override;
    void ResumeGroup(const Value& groupingObject) override;
    void ResumeAll() override;

    bool IsAnyAnimationRegistered() const override;
    bool IsGroupExists(const Value& groupingObject) const override;
    bool IsAnimationExists(int id) const override;

private:
    using DataPtr = std::shared_ptr<AnimationHandlerInternal::AnimationData>;
    using GroupPtr = std::shared_ptr<AnimationHandlerInternal::AnimationGroup>;

    int Save(DataPtr data, const Value& groupingObject, AnimationGroupCallback onComplete);
    Callback<void()> JoinGroup(const DataPtr& data, const Value& groupingObject, AnimationGroupCallback onComplete);
    void Unregister(const DataPtr& data);
    void CountDown(const GroupPtr& group);
    void OnTweenOwnerGone(const DataPtr& data);
    void CancelAnimation(const DataPtr& data);
    void CancelMembers(const GroupPtr& group);

    std::unique_ptr<AnimationHandlerInternal::AnimationEntityRepository> repository;
    int nextId = 0;
};
} // namespace OrvelEngine
