#pragma once

#include "platform/core/callback.h"
#include "platform/math/color.h"
#include "platform/math/scalar.h"
#include "platform/math/vector.h"
#include "platform/tweens/ease.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace Platform
{

class Node;
class Spline;
struct TweenState;

/// Animates a value over frame time:
///
///     Tween::Scale(icon, 1.2f, 0.15f).Ease(Ease::OutBack).OnComplete(this, [this] { ShowAmount(); });
///
/// This is a copyable handle; the tween runs whether or not one is kept, until it completes, is cancelled
/// or its owner (the node or component it animates) goes. Calls on a tween that has ended do nothing.
/// Tweens may be started and cancelled from any callback. Times are in seconds, the default curve is
/// linear, and a tween towards a target starts from the value it finds once its delay has passed.
class Tween
{
public:
    static constexpr int Forever = -1;

    /// Names no tween.
    Tween() = default;

    /// `onUpdate` gets every value, the last one being `to`. It may use whatever lives as long as `owner`.
    static Tween Value(const Object* owner, float from, float to, float seconds, Callback<void(float)> onUpdate);
    static Tween Value(const Object* owner, Vector2 from, Vector2 to, float seconds, Callback<void(Vector2)> onUpdate);
    static Tween Value(const Object* owner, Vector3 from, Vector3 to, float seconds, Callback<void(Vector3)> onUpdate);
    static Tween Value(const Object* owner, Color from, Color to, float seconds, Callback<void(Color)> onUpdate);
    /// Only waits; give it an OnComplete.
    static Tween Wait(const Object* owner, float seconds);

    /// The bytes of the block that a tween's state takes from the block pool, for a screen that reserves the blocks of
    /// as many tweens as it runs at once.
    static std::size_t StateBlockBytes();

    /// In world space.
    static Tween Move(Node* node, Vector3 to, float seconds);
    static Tween MoveLocal(Node* node, Vector3 to, float seconds);
    static Tween MoveAlong(Node* node, const Spline& path, float seconds);
    static Tween MoveLocalAlong(Node* node, const Spline& path, float seconds);
    static Tween Scale(Node* node, Vector3 to, float seconds);
    static Tween Scale(Node* node, float to, float seconds) { return Scale(node, Vector3::Uniform(to), seconds); }
    /// Local degrees about z, or about all three axes.
    static Tween Rotate(Node* node, float to, float seconds);
    static Tween Rotate(Node* node, Vector3 to, float seconds);

    /// For a pointer or Ref to anything with Alpha and SetAlpha, or with GetColor and SetColor.
    template <class Pointer>
    static Tween Alpha(const Pointer& target, float to, float seconds)
    {
        auto* object = &*target;
        if constexpr (requires { object->SetAlpha(object->Alpha()); })
        {
            return To(
                object, [object] { return object->Alpha(); }, [object](float alpha) { object->SetAlpha(alpha); }, to,
                seconds);
        }
        else
        {
            return To(
                object, [object] { return object->GetColor().a; },
                [object](float alpha) { object->SetColor(object->GetColor().WithAlpha(alpha)); }, to, seconds);
        }
    }

    /// For a pointer or Ref to anything with GetColor and SetColor.
    template <class Pointer>
    static Tween Tint(const Pointer& target, Color to, float seconds)
    {
        auto* object = &*target;
        return To(
            object, [object] { return object->GetColor(); }, [object](Color color) { object->SetColor(color); }, to,
            seconds);
    }

    /// Takes any property of `owner` to a value.
    template <class T, class Getter, class Setter>
    static Tween To(const Object* owner, Getter get, Setter set, T to, float seconds)
    {
        return Start(owner, seconds, [get, set, to, from = std::optional<T>()](float progress) mutable {
            if (!from)
            {
                from = get();
            }
            set(Blend(*from, to, progress));
        });
    }

    Tween Ease(Platform::Ease ease) const;
    Tween Delay(float seconds) const;
    /// Plays `count` times in all.
    Tween Repeat(int count = Forever) const;
    /// Plays there and back `count` times.
    Tween PingPong(int count = Forever) const;
    /// Ignores the time scale.
    Tween UseUnscaledTime() const;

    /// Runs after each step, with the eased progress.
    Tween OnUpdate(Callback<void(float)> callback) const;
    /// Replaces the completion, which runs once, after the last repeat. The tween has ended by then.
    Tween OnComplete(Callback<void()> callback) const;
    template <class T, class F>
    Tween OnComplete(T* owner, F function) const
    {
        return OnComplete(Callback<void()>(owner, std::move(function)));
    }
    /// Runs instead of the completion, on the next step, when the tween's owner has gone.
    Tween OnOwnerGone(Callback<void()> callback) const;

    /// Unique and at least 1; 0 for an empty handle.
    int Id() const;
    /// Not yet ended; a paused or delayed tween is active.
    bool IsActive() const;
    bool IsPaused() const;
    void Pause() const;
    void Resume() const;
    /// Ends the tween where it stands; the value does not jump to its end.
    void Cancel(bool runCompletion = false) const;

    static void CancelAll(const Object* owner, bool runCompletions = false);
    static bool IsTweening(const Object* owner);
    static int ActiveCount();

    bool operator==(const Tween&) const = default;
    static void Describe(Type<Tween>& type);

private:
    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    /// `apply` gets the eased progress.
    static Tween Start(const Object* owner, float seconds, Callback<void(float)> apply);

    template <class T>
    static Tween Between(const Object* owner, T from, T to, float seconds, Callback<void(T)> onUpdate);
    template <class M>
    Tween With(M TweenState::* member, M value) const;

    template <class T>
    static T Blend(const T& from, const T& to, float progress)
    {
        return progress == 1 ? to : LerpUnclamped(from, to, progress);
    }

    std::shared_ptr<TweenState> state;
};

} // namespace Platform
