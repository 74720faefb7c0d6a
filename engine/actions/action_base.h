#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <utility>

namespace OrvelEngine::Actions::Classes
{

/// Stored as its number.
enum class ActionState
{
    None = 0,
    /// Started, and not of a kind that is stored.
    Started = 1,
    /// Started and stored; the only state that a restore or a cancel looks for.
    Pending = 2,
    Completed = 3,
    Failed = 4,
    Canceled = 5,
};

/// A unit of work that is stored when it starts, so that it can be completed or cancelled after a restart.
class IAction : public virtual Object
{
public:
    static void Describe(Type<IAction>& type);

    /// The id of its row; 0 until it is stored.
    virtual std::int64_t Id() const = 0;

    /// Raised when it completes, fails or is cancelled.
    virtual IOrvelEvent<IAction*>& OnFinish() = 0;

    /// An instant action ends as it starts, so its row is never updated.
    virtual bool IsInstant() const = 0;
    virtual bool IsSerializable() const = 0;

    /// A restore executes a recoverable action again instead of completing it. Only one runs under a tag.
    virtual bool IsRecoverable() const = 0;

    virtual ActionState State() const = 0;
    virtual const std::string& Parameters() const = 0;
    virtual const std::string& Tag() const = 0;

    virtual void Start() = 0;
    virtual void Execute() = 0;
    virtual void Complete() = 0;
    virtual void Cancel() = 0;
    virtual void ApplyId(std::int64_t id) = 0;
};

/// A class that is to be restored must be a registered type whose description names this base and has the
/// constructor (tag, parameters text). Its full name is stored, and so must not change.
class ActionBase : public IAction
{
public:
    static void Describe(Type<ActionBase>& type);

    std::int64_t Id() const final { return id; }
    IOrvelEvent<IAction*>& OnFinish() final { return onFinish; }
    bool IsRecoverable() const override { return false; }
    ActionState State() const final { return state; }
    const std::string& Parameters() const final { return parameters; }
    const std::string& Tag() const final { return tag; }

    void Start() override;
    void Execute() override {}
    void Complete() override { Finish(true); }
    void Cancel() final;
    void ApplyId(std::int64_t newId) final;

protected:
    explicit ActionBase(std::string tag, std::string parameters = {})
        : tag(std::move(tag)), parameters(std::move(parameters))
    {
    }

    void SetParameters(std::string text) { parameters = std::move(text); }
    virtual void Finish(bool success);

private:
    void End(ActionState finalState);

    std::int64_t id = 0;
    ActionState state = ActionState::None;
    std::string tag;
    std::string parameters;
    OrvelEvent<IAction*> onFinish;
};

} // namespace OrvelEngine::Actions::Classes
