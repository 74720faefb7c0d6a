#include "platform/tweens/tween.h"

#include "platform/core/block_pool.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/routines/frame_rest.h"
#include "platform/tweens/spline.h"
#include "platform/types/type.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Platform
{

struct TweenState
{
    int id = 0;
    Ref<const Object> owner;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    /// One way each; even with ping-pong.
    int passes = 1;
    bool pingPong = false;
    bool unscaled = false;
    /// A wait: what it applies is nothing.
    bool waits = false;
    bool paused = false;
    bool ended = false;
    /// Takes no owner: the tween's own owner decides whether it runs.
    Callback<void(float)> apply;
    Callback<void(float)> onUpdate;
    Callback<void()> onComplete;
    Callback<void()> onOwnerGone;

    bool IsActive() const { return !ended && !owner.IsExpired(); }

    void End(Callback<void()> last)
    {
        ended = true;
        onUpdate = nullptr;
        onComplete = nullptr;
        onOwnerGone = nullptr;
        last();
    }
};

namespace
{

/// How many tweens may run at once before their list grows.
constexpr std::size_t TweensKeptRoomFor = 256;

/// Frame times are rounded floats; their sum must still count as having reached a duration.
constexpr double TimeTolerance = 1e-5;

void Advance(TweenState& tween, double seconds)
{
    tween.elapsed += seconds;
    const double time = tween.elapsed - tween.delay;
    if (time < 0)
    {
        return;
    }
    const bool finished = tween.passes != Tween::Forever && time + TimeTolerance >= tween.duration * tween.passes;
    float progress = finished && tween.pingPong ? 0 : 1;
    if (!finished && tween.duration > 0)
    {
        const double pass = std::floor(time / tween.duration);
        const auto fraction = static_cast<float>(time / tween.duration - pass);
        progress = tween.pingPong && std::fmod(pass, 2) != 0 ? 1 - fraction : fraction;
    }

    const float eased = Evaluate(tween.ease, progress);
    const auto heldOwner = SharedFrom(tween.owner.Get());
    tween.apply(eased);
    tween.onUpdate(eased);
    if (finished && tween.IsActive())
    {
        tween.End(tween.onComplete);
    }
}

void Step(TweenState& tween)
{
    try
    {
        if (!tween.ended && tween.owner.IsExpired())
        {
            tween.End(tween.onOwnerGone);
        }
        else if (!tween.ended && !tween.paused)
        {
            Advance(tween, tween.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        }
    }
    catch (const std::exception& exception)
    {
        // It would fail again on every frame; but whoever waits for it must not wait for ever.
        LogException(exception);
        Guarded([&] { tween.End(tween.onComplete); });
    }
}

/// The running tweens. Their frame listener owns them, so resetting the frame drops them all.
class TweenList
{
public:
    static std::shared_ptr<TweenList> Get()
    {
        static std::weak_ptr<TweenList> current;
        std::shared_ptr<TweenList> list = current.lock();
        if (!list)
        {
            current = list = std::make_shared<TweenList>();
            // Room for the tweens of a busy frame, taken once: a frame that runs more of them than any before it
            // would otherwise grow the list in the middle of an animation.
            list->tweens.reserve(TweensKeptRoomFor);
            Frame::On(FramePhase::Update).AddListener([list] { list->StepAll(); });
        }
        return list;
    }

    ~TweenList()
    {
        for (const auto& tween : tweens)
        {
            tween->End(nullptr);
            tween->apply = nullptr;
        }
    }

    std::vector<std::shared_ptr<TweenState>> tweens;

private:
    /// A tween that changes nothing until a time, as a wait or one that is yet to start, needs a frame only by
    /// then; one that changes something needs every frame.
    static void AskForFrames(const TweenState& tween)
    {
        if (tween.ended || tween.paused)
        {
            return;
        }
        const bool changesNothing = tween.waits && !tween.onUpdate && tween.passes != Tween::Forever;
        const double until = changesNothing ? tween.delay + tween.duration * tween.passes : tween.delay;
        const double scale = tween.unscaled ? 1 : Time::TimeScale();
        if (tween.elapsed >= until)
        {
            FrameRest::KeepRunning();
        }
        else if (scale > 0)
        {
            FrameRest::DueIn((until - tween.elapsed) / scale);
        }
    }

    void StepAll()
    {
        // Tweens started by a callback are appended, and take their first step in the next frame.
        const size_t count = tweens.size();
        for (size_t index = 0; index < count; ++index)
        {
            Step(*tweens[index]);
        }
        // Releasing captures runs destructors, which may start tweens: do it before the list is compacted.
        for (size_t index = 0; index < tweens.size(); ++index)
        {
            if (tweens[index]->ended)
            {
                const auto released = std::exchange(tweens[index]->apply, nullptr);
            }
        }
        std::erase_if(tweens, [](const auto& tween) { return tween->ended && !tween->apply; });
        for (const auto& tween : tweens)
        {
            AskForFrames(*tween);
        }
    }
};

Node* Require(Node* node)
{
    if (node == nullptr)
    {
        ThrowNullRef();
    }
    return node;
}

template <class T>
Tween TweenNode(Node* node, T (Node::*get)() const, void (Node::*set)(T), T to, float seconds)
{
    return Tween::To(Require(node), std::bind_front(get, node), std::bind_front(set, node), to, seconds);
}

} // namespace

namespace
{

/// What NotingAllocator was last asked for.
thread_local std::size_t NotedBytes = 0;

/// A pool allocator that notes the bytes it is asked for, to learn the size of the block that `std::allocate_shared`
/// takes with the count beside the object. It holds nothing, as the pool's own allocator, so that the block is of
/// the same size.
template <class T>
struct NotingAllocator
{
    using value_type = T;

    NotingAllocator() = default;
    template <class U>
    NotingAllocator(const NotingAllocator<U>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        NotedBytes = count * sizeof(T);
        return PoolAllocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept { PoolAllocator<T>().deallocate(block, count); }
    template <class U>
    bool operator==(const NotingAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

} // namespace

std::size_t Tween::StateBlockBytes()
{
    static const std::size_t bytes = [] {
        std::allocate_shared<TweenState>(NotingAllocator<TweenState>());
        return NotedBytes;
    }();
    return bytes;
}

Tween Tween::Start(const Object* owner, float seconds, Callback<void(float)> apply)
{
    static int lastId = 0;
    // Tweens come and go by the dozen in an animated frame: their states are kept in the block pool.
    auto state = std::allocate_shared<TweenState>(PoolAllocator<TweenState>());
    state->id = ++lastId;
    state->owner = owner;
    state->duration = seconds > 0 ? seconds : 0;
    state->apply = std::move(apply);
    TweenList::Get()->tweens.push_back(state);
    // It takes its first step in the next frame, which is not to rest however late in this one it began.
    FrameRest::AskNextFrame();
    return Tween(std::move(state));
}

template <class T>
Tween Tween::Between(const Object* owner, T from, T to, float seconds, Callback<void(T)> onUpdate)
{
    return Start(owner, seconds, [=](float progress) { onUpdate(Blend(from, to, progress)); });
}

template <class M>
Tween Tween::With(M TweenState::* member, M value) const
{
    if (state && !state->ended)
    {
        (*state).*member = std::move(value);
    }
    return *this;
}

Tween Tween::Value(const Object* owner, float from, float to, float seconds, Callback<void(float)> onUpdate)
{
    return Between(owner, from, to, seconds, std::move(onUpdate));
}

Tween Tween::Value(const Object* owner, Vector2 from, Vector2 to, float seconds, Callback<void(Vector2)> onUpdate)
{
    return Between(owner, from, to, seconds, std::move(onUpdate));
}

Tween Tween::Value(const Object* owner, Vector3 from, Vector3 to, float seconds, Callback<void(Vector3)> onUpdate)
{
    return Between(owner, from, to, seconds, std::move(onUpdate));
}

Tween Tween::Value(const Object* owner, Color from, Color to, float seconds, Callback<void(Color)> onUpdate)
{
    return Between(owner, from, to, seconds, std::move(onUpdate));
}

Tween Tween::Wait(const Object* owner, float seconds)
{
    Tween wait = Start(owner, seconds, [](float) {});
    wait.state->waits = true;
    return wait;
}

Tween Tween::Move(Node* node, Vector3 to, float seconds)
{
    return TweenNode(node, &Node::Position, &Node::SetPosition, to, seconds);
}

Tween Tween::MoveLocal(Node* node, Vector3 to, float seconds)
{
    return TweenNode(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}

Tween Tween::MoveAlong(Node* node, const Spline& path, float seconds)
{
    return Start(Require(node), seconds, [node, path](float progress) { node->SetPosition(path.Point(progress)); });
}

Tween Tween::MoveLocalAlong(Node* node, const Spline& path, float seconds)
{
    return Start(Require(node), seconds,
                 [node, path](float progress) { node->SetLocalPosition(path.Point(progress)); });
}

Tween Tween::Scale(Node* node, Vector3 to, float seconds)
{
    return TweenNode(node, &Node::LocalScale, &Node::SetLocalScale, to, seconds);
}

Tween Tween::Rotate(Node* node, float to, float seconds)
{
    return TweenNode(node, &Node::LocalRotation, &Node::SetLocalRotation, to, seconds);
}

Tween Tween::Rotate(Node* node, Vector3 to, float seconds)
{
    return TweenNode(node, &Node::LocalEuler, &Node::SetLocalEuler, to, seconds);
}

Tween Tween::Ease(Platform::Ease ease) const
{
    return With(&TweenState::ease, ease);
}

Tween Tween::Delay(float seconds) const
{
    return With<double>(&TweenState::delay, seconds);
}

Tween Tween::Repeat(int count) const
{
    return With(&TweenState::passes, count > 0 ? count : Forever).With(&TweenState::pingPong, false);
}

Tween Tween::PingPong(int count) const
{
    return With(&TweenState::passes, count > 0 ? 2 * std::min(count, INT_MAX / 2) : Forever)
        .With(&TweenState::pingPong, true);
}

Tween Tween::UseUnscaledTime() const
{
    return With(&TweenState::unscaled, true);
}

Tween Tween::OnUpdate(Callback<void(float)> callback) const
{
    return With(&TweenState::onUpdate, std::move(callback));
}

Tween Tween::OnComplete(Callback<void()> callback) const
{
    return With(&TweenState::onComplete, std::move(callback));
}

Tween Tween::OnOwnerGone(Callback<void()> callback) const
{
    return With(&TweenState::onOwnerGone, std::move(callback));
}

int Tween::Id() const
{
    return state ? state->id : 0;
}

bool Tween::IsActive() const
{
    return state && state->IsActive();
}

bool Tween::IsPaused() const
{
    return IsActive() && state->paused;
}

void Tween::Pause() const
{
    With(&TweenState::paused, true);
}

void Tween::Resume() const
{
    With(&TweenState::paused, false);
}

void Tween::Cancel(bool runCompletion) const
{
    if (const auto held = state; held && !held->ended)
    {
        // An unowned completion may capture the tween's owner, so it cannot run once that has gone.
        const Callback<void()>& last = held->owner.IsExpired() ? held->onOwnerGone : held->onComplete;
        held->End(runCompletion ? last : nullptr);
    }
}

void Tween::CancelAll(const Object* owner, bool runCompletions)
{
    // A completion may start tweens, which are appended; ended ones are only removed by the frame's step.
    const auto list = TweenList::Get();
    const size_t count = list->tweens.size();
    for (size_t index = 0; index < count; ++index)
    {
        if (const auto tween = list->tweens[index]; tween->IsActive() && tween->owner.Get() == owner)
        {
            Tween(tween).Cancel(runCompletions);
        }
    }
}

bool Tween::IsTweening(const Object* owner)
{
    return std::ranges::any_of(TweenList::Get()->tweens,
                               [owner](const auto& tween) { return tween->IsActive() && tween->owner.Get() == owner; });
}

int Tween::ActiveCount()
{
    return static_cast<int>(std::ranges::count_if(TweenList::Get()->tweens, &TweenState::IsActive));
}

void Tween::Describe(Type<Tween>& type)
{
    type.StaticMethod("Value", &Between<float>)
        .StaticMethod("Value", &Between<Vector2>)
        .StaticMethod("Value", &Between<Vector3>)
        .StaticMethod("Value", &Between<Color>)
        .StaticMethod("Wait", &Wait)
        .StaticMethod("Move", &Move)
        .StaticMethod("MoveLocal", &MoveLocal)
        .StaticMethod("MoveAlong", &MoveAlong)
        .StaticMethod("MoveLocalAlong", &MoveLocalAlong)
        .StaticMethod("Scale", [](Node* node, float to, float seconds) { return Scale(node, to, seconds); })
        .StaticMethod("Scale", [](Node* node, Vector3 to, float seconds) { return Scale(node, to, seconds); })
        .StaticMethod("Rotate", [](Node* node, float to, float seconds) { return Rotate(node, to, seconds); })
        .StaticMethod("CancelAll", &CancelAll, {false})
        .StaticMethod("IsTweening", &IsTweening)
        .StaticProperty("ActiveCount", &ActiveCount)
        .Method("Ease", &Tween::Ease)
        .Method("Delay", &Tween::Delay)
        .Method("Repeat", &Tween::Repeat, {Forever})
        .Method("PingPong", &Tween::PingPong, {Forever})
        .Method("UseUnscaledTime", &Tween::UseUnscaledTime)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnComplete", [](Tween& tween, Callback<void()> callback) { return tween.OnComplete(callback); })
        .Method("Pause", &Tween::Pause)
        .Method("Resume", &Tween::Resume)
        .Method("Cancel", &Tween::Cancel, {false})
        .Property("Id", &Tween::Id)
        .Property("IsActive", &Tween::IsActive)
        .Property("IsPaused", &Tween::IsPaused);
}

} // namespace Platform
