/*
 * Wraps scene entities and tweens in a common AnimationData, takes over their completion handlers
 * and files them in a repository by id and, where asked, under a group. Every accepted
 * registration passes through Save, which installs a handler that either reports a single
 * animation or, through JoinGroup, counts its group down. Natural ends arrive through these
 * handlers, forced ones through the cancel methods or the loss of a tween's owner. An ending entry
 * that is to be dropped leaves the repository before its callback runs, because that callback may
 * register again or destroy the registry.
 */
#include "engine/scenes/animation/animation_handler.h"

#include "engine/core/logger.h"
#include "engine/scenes/animation/animation_entity_repository.h"
#include "platform/objects/component.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

#include <ranges>

namespace OrvelEngine
{
using namespace AnimationHandlerInternal;

namespace
{
const ConsoleLogger Logger("AnimationHandler");
// Ids start at 0 and count up, so a negative result cannot be mistaken for one.
constexpr int Refused = -1;

/// An entity that may be destroyed while it is registered.
class SceneAnimation final : public AnimationData
{
public:
    explicit SceneAnimation(IAnimationEntity& entity) : entity(&entity) {}

    void Pause() override { Forward(&IAnimationEntity::Pause); }
    void Resume() override { Forward(&IAnimationEntity::Resume); }
    void Cancel(bool callOnComplete) override { Forward(&IAnimationEntity::Cancel, callOnComplete); }
    Callback<void()> OnComplete() const override { return entity ? entity->OnComplete() : nullptr; }
    void SetOnComplete(Callback<void()> onComplete) override { Forward(&IAnimationEntity::SetOnComplete, onComplete); }

private:
    // Reads the reference once and calls the method only while the entity still exists. An entry
    // may therefore stay in the repository longer than its entity: pausing, cancelling or clearing
    // the handler then does nothing.
    template <class Method, class... Args>
    void Forward(Method method, const Args&... args)
    {
        if (IAnimationEntity* alive = entity)
        {
            (alive->*method)(args...);
        }
    }

    Ref<IAnimationEntity> entity;
};

// Keeps its own copy of the completion handler, so OnComplete returns what was last set through
// this object and does not ask the tween.
class TweenAnimation final : public AnimationData
{
public:
    explicit TweenAnimation(Tween tween) : tween(std::move(tween)) {}

    void Pause() override { tween.Pause(); }
    void Resume() override { tween.Resume(); }
    void Cancel(bool callOnComplete) override { tween.Cancel(callOnComplete); }
    Callback<void()> OnComplete() const override { return action; }

    void SetOnComplete(Callback<void()> onComplete) override
    {
        action = std::move(onComplete);
        // Unregister passes null for tweens that have already ended, which is normal, so only a
        // non-empty handler on an inactive tween is logged. It is still stored and passed on.
        if (action && !tween.IsActive())
        {
            EngineLog.Error("TweenAnimation: The tween animation has expired!");
        }
        tween.OnComplete(action);
    }

private:
    Tween tween;
    Callback<void()> action;
};

int RefuseNull()
{
    Logger.Error("Object for registration is null!");
    return Refused;
}

// Ungrouped animations are reported through the group callback type with their id as the key; this
// takes the id out again. If animation 7 is cancelled, the inner callback gets 7 and true. Use it
// only with a null grouping object, since a group's key need not be an int.
AnimationGroupCallback ByValue(AnimationCallback onComplete)
{
    return [onComplete](const Value& id, bool forced) { onComplete(id.Get<int>(), forced); };
}
} // namespace

void IAnimationEntity::Describe(Type<IAnimationEntity>& type)
{
    type.Method("Pause", &IAnimationEntity::Pause)
        .Method("Resume", &IAnimationEntity::Resume)
        .Method("Cancel", &IAnimationEntity::Cancel, {false})
        .Property("OnComplete", &IAnimationEntity::OnComplete, &IAnimationEntity::SetOnComplete);
}

void IAnimationHandlerRegistar::Describe(Type<IAnimationHandlerRegistar>& type)
{
    using Self = IAnimationHandlerRegistar;
    type.Method("Register", &Self::Register)
        .Property("OnAnimationComplete", &Self::OnAnimationComplete, &Self::SetOnAnimationComplete);
}

void IAnimationHandler::Describe(Type<IAnimationHandler>& type)
{
    using Self = IAnimationHandler;
    // The overload without a grouping object passes a null Value, so the animation stands alone
    // and its callback receives the id.
    type.Method("Register",
                [](Self& self, const Value& animation, AnimationGroupCallback onComplete, bool unregister) {
                    return self.Register(animation, {}, std::move(onComplete), unregister);
                },
                {nullptr, true})
        .Method("Register", &Self::Register, {nullptr, true})
        .Method("RegisterAll", &Self::RegisterAll)
        .Method("Cancel", &Self::Cancel)
        .Method("CancelGroup", &Self::CancelGroup)
        .Method("CancelAll", &Self::CancelAll)
        .Method("Pause", &Self::Pause)
        .Method("PauseGroup", &Self::PauseGroup)
        .Method("PauseAll", &Self::PauseAll)
        .Method("Resume", &Self::Resume)
        .Method("ResumeGroup", &Self::ResumeGroup)
        .Method("ResumeAll", &Self::ResumeAll)
        .Method("IsAnyAnimationRegistered", &Self::IsAnyAnimationRegistered)
        .Method("IsGroupExists", &Self::IsGroupExists)
        .Method("IsAnimationExists", &Self::IsAnimationExists);
}

void AnimationHandler::Describe(Type<AnimationHandler>& type)
{
    type.Base<IAnimationHandler>().Constructor<>();
}

AnimationHandler::AnimationHandler() : repository(std::make_unique<AnimationEntityRepository>()) {}

AnimationHandler::~AnimationHandler() = default;

int AnimationHandler::RegisterEx(const Tween& tween, AnimationCallback onComplete)
{
    return RegisterEx(tween, Value(), ByValue(std::move(onComplete)));
}

int AnimationHandler::RegisterEx(const Tween& tween, const Value& groupingObject, AnimationGroupCallback onComplete)
{
    // A tween with id 0 counts as null and is refused, just as a null entity is.
    if (tween.Id() == 0)
    {
        return RefuseNull();
    }
    const DataPtr data = std::allocate_shared<TweenAnimation>(PoolAllocator<TweenAnimation>(), tween);
    // The entry holds a copy of the tween, so the callback takes only a weak pointer and does not
    // keep the entry alive after the repository lets it go.
    tween.OnOwnerGone({this, [this, weak = std::weak_ptr(data)] { OnTweenOwnerGone(weak.lock()); }});
    return Save(data, groupingObject, std::move(onComplete));
}

int AnimationHandler::RegisterEx(IAnimationEntity* entity, AnimationCallback onComplete, bool unregisterOnComplete)
{
    return RegisterEx(entity, Value(), ByValue(std::move(onComplete)), unregisterOnComplete);
}

int AnimationHandler::RegisterEx(IAnimationEntity* entity, const Value& groupingObject,
                                 AnimationGroupCallback onComplete, bool unregisterOnComplete)
{
    if (!entity)
    {
        return RefuseNull();
    }
    const DataPtr data = std::allocate_shared<SceneAnimation>(PoolAllocator<SceneAnimation>(), *entity);
    // Must be set before Save, because JoinGroup copies the flag into a group that it creates.
    data->unregisterOnComplete = unregisterOnComplete;
    return Save(data, groupingObject, std::move(onComplete));
}

int AnimationHandler::Register(const Value& animation, const Value& groupingObject, AnimationGroupCallback onComplete,
                               bool unregisterOnComplete)
{
    if (animation.IsNull())
    {
        return RefuseNull();
    }
    if (auto* entity = CastObject<IAnimationEntity>(animation.IfObject()))
    {
        return RegisterEx(entity, groupingObject, std::move(onComplete), unregisterOnComplete);
    }
    if (const auto* tween = CastObject<Tween>(animation.IfObject()))
    {
        return RegisterEx(*tween, groupingObject, std::move(onComplete));
    }
    Logger.ErrorFormat("Can't register object type named \"{0}\"!", animation.TypeName());
    return Refused;
}

void AnimationHandler::RegisterAll(Component& root)
{
    for (IAnimationHandlerRegistar* registrar : root.GetNode().GetComponentsInChildren<IAnimationHandlerRegistar>(true))
    {
        registrar->Register(*this);
    }
}

int AnimationHandler::Save(DataPtr data, const Value& groupingObject, AnimationGroupCallback onComplete)
{
    // Has to be asked before the handler is replaced below.
    if (data->OnComplete())
    {
        Logger.Warning("The animation object already has a handler OnComplete! The handler will be replaced.");
    }
    data->id = nextId++;
    repository->Add(data);

    // A grouped entry gets no animDelegate of its own: the callback belongs to the group, and
    // CancelAnimation uses the entry's delegate only when there is no group.
    if (!groupingObject.IsNull())
    {
        data->SetOnComplete(JoinGroup(data, groupingObject, std::move(onComplete)));
        return data->id;
    }
    data->animDelegate = onComplete;
    // The handler is stored by the very animation that the entry wraps, so it refers to the entry
    // weakly and carries the id separately for the report. Unregistering comes before the
    // callback: if the callback registers the same entity again, a later Unregister would wipe out
    // the new handler.
    data->SetOnComplete({this, [this, weak = std::weak_ptr(data), id = data->id, onComplete] {
                             if (const DataPtr ended = weak.lock(); ended && ended->unregisterOnComplete)
                             {
                                 Unregister(ended);
                             }
                             onComplete(id, false);
                         }});
    return data->id;
}

// Adds the entry to the group of that key, creating the group if needed, and returns the handler
// that counts it down. Only the first member's callback and unregister flag are used; those of
// later members are ignored.
Callback<void()> AnimationHandler::JoinGroup(const DataPtr& data, const Value& groupingObject,
                                             AnimationGroupCallback onComplete)
{
    GroupPtr group = repository->TryGetGroup(groupingObject);
    if (!group)
    {
        group = std::allocate_shared<AnimationGroup>(
            PoolAllocator<AnimationGroup>(),
            AnimationGroup{groupingObject, std::move(onComplete), data->unregisterOnComplete, 0, {}});
        repository->AddGroup(group);
    }
    group->members.push_back(data);
    // Counts the members that have yet to end. With three registered it is 3, and the group
    // reports when the third end brings it to 0.
    ++group->pending;
    data->group = group;
    // The handler shares ownership of the group, which therefore outlives its removal from the
    // repository for as long as a handler still refers to it.
    return {this, [this, group] { CountDown(group); }};
}

// Clearing the handler as well as the entry ensures that a later end of the animation is not
// reported through this registration.
void AnimationHandler::Unregister(const DataPtr& data)
{
    repository->Remove(data);
    data->SetOnComplete(nullptr);
}

// Called once for each member that ends. With pending at 3, the first two calls only lower it to 2
// and 1; the third reaches 0, drops the group if it is set to unregister, and reports with forced
// false.
void AnimationHandler::CountDown(const GroupPtr& group)
{
    if (--group->pending > 0)
    {
        return;
    }
    if (group->unregisterOnComplete)
    {
        for (const DataPtr& member : repository->GetMembers(group))
        {
            Unregister(member);
        }
        // The group goes before the callback runs, so that a callback registering under the same
        // key starts a new group instead of joining the finished one.
        repository->RemoveGroup(group);
    }
    group->animDelegate(group->groupingObject, false);
}

void AnimationHandler::OnTweenOwnerGone(const DataPtr& data)
{
    // A tween that dies with its node never completes. Whoever waits for it must still hear of its end.
    if (!repository->Contains(data))
    {
        return;
    }
    // With other members in the group, the lost tween only counts as one more end, so the group
    // can still report with forced false when the rest complete. An ungrouped tween or a sole
    // member is cancelled and reports with forced true.
    if (data->group && data->group->members.size() > 1)
    {
        repository->Remove(data);
        CountDown(data->group);
    }
    else
    {
        CancelAnimation(data);
    }
}

void AnimationHandler::Cancel(int id)
{
    // The local pointer keeps the entry alive through the callbacks, even after the repository has
    // dropped it.
    if (const DataPtr data = repository->Get(id))
    {
        CancelAnimation(data);
    }
}

// Ends one entry in one of three ways. An ungrouped one reports with forced true. The sole member
// of a group takes the whole group with it, also with forced true. One of several members only
// completes early, and its group goes on waiting for the others. In each case the registry's own
// members are not touched once callbacks have run, since these may destroy it.
void AnimationHandler::CancelAnimation(const DataPtr& data)
{
    const GroupPtr group = data->group;
    if (!group)
    {
        Unregister(data);
        data->Cancel(false);
        data->animDelegate(data->id, true);
    }
    else if (group->members.size() <= 1)
    {
        CancelMembers(group);
    }
    else
    {
        // Its completion counts the group down, and the group's callback may register it anew.
        const Callback<void()> countDown = data->OnComplete();
        repository->Remove(data);
        data->Cancel(true);
        // An entity that was registered anew during the cancel now carries a different handler,
        // which must stay. Only the old countdown is cleared.
        if (data->OnComplete() == countDown)
        {
            data->SetOnComplete(nullptr);
        }
    }
}

void AnimationHandler::CancelGroup(const Value& groupingObject)
{
    if (const GroupPtr group = repository->GetGroup(groupingObject))
    {
        CancelMembers(group);
    }
}

void AnimationHandler::CancelMembers(const GroupPtr& group)
{
    // A list of its own, because the loops below still need the members after the group and its
    // entries have left the repository.
    const AnimationEntityRepository::DataList members = repository->GetMembers(group);
    repository->RemoveGroup(group);
    for (const DataPtr& member : members)
    {
        Unregister(member);
    }
    // Starts only when every member has lost its handler, so that no cancelled member can count
    // the group down and cause a second report.
    for (const DataPtr& member : members)
    {
        member->Cancel(false);
    }
    group->animDelegate(group->groupingObject, true);
}

void AnimationHandler::CancelAll()
{
    // Callbacks run between the steps and may destroy this registry, so each later use of its
    // members first checks this reference.
    const Ref<AnimationHandler> alive = this;
    const AnimationEntityRepository::GroupList groups = repository->GetGroups();
    for (const GroupPtr& group : groups | std::views::reverse)
    {
        // The list is a snapshot, and an earlier callback may already have ended this group.
        // Without the check it would be reported twice.
        if (alive && repository->Contains(group))
        {
            CancelMembers(group);
        }
    }
    // Fetched only after the groups are done, so it also takes in what their callbacks registered.
    const AnimationEntityRepository::DataList remaining =
        alive ? repository->GetAll() : AnimationEntityRepository::DataList();
    for (const DataPtr& data : remaining | std::views::reverse)
    {
        if (alive && repository->Contains(data))
        {
            CancelAnimation(data);
        }
    }
    if (alive)
    {
        repository->Clear();
        nextId = 0;
    }
}

void AnimationHandler::Pause(int id)
{
    if (const DataPtr data = repository->Get(id))
    {
        data->Pause();
    }
}

void AnimationHandler::PauseGroup(const Value& groupingObject)
{
    std::ranges::for_each(repository->GetMembers(repository->GetGroup(groupingObject)), &AnimationData::Pause);
}

void AnimationHandler::PauseAll()
{
    std::ranges::for_each(repository->GetAll(), &AnimationData::Pause);
}

void AnimationHandler::Resume(int id)
{
    if (const DataPtr data = repository->Get(id))
    {
        data->Resume();
    }
}

void AnimationHandler::ResumeGroup(const Value& groupingObject)
{
    std::ranges::for_each(repository->GetMembers(repository->GetGroup(groupingObject)), &AnimationData::Resume);
}

void AnimationHandler::ResumeAll()
{
    std::ranges::for_each(repository->GetAll(), &AnimationData::Resume);
}

bool AnimationHandler::IsAnyAnimationRegistered() const
{
    return !repository->IsEmpty();
}

bool AnimationHandler::IsGroupExists(const Value& groupingObject) const
{
    return repository->TryGetGroup(groupingObject) != nullptr;
}

bool AnimationHandler::IsAnimationExists(int id) const
{
    return repository->IsExist(id);
}
} // namespace OrvelEngine
