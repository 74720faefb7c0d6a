#pragma once

#include "engine/actions/action_base.h"
#include "engine/core/destroy_object.h"
#include "platform/text/maps.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::Actions
{

/// Starts actions and keeps a row for each, so that those still pending can be completed, applied again or cancelled
/// later, also after a restart. The scripts create it and decide when that happens.
class Worker final : public IDestroyObject
{
public:
    using IAction = Classes::IAction;

    static void Describe(Type<Worker>& type);

    static void Initialize();

    /// Null before `Initialize` and after `DestroyObject`.
    static Worker* Instance();
    void DestroyObject() override;

    /// Makes a T from the arguments and starts it. Null when the start was refused.
    template <class T, class... Arguments>
    std::shared_ptr<T> StartAction(const Callback<void()>& onFinish, Arguments&&... arguments)
    {
        auto action = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        return StartActionLua(action, onFinish) ? action : nullptr;
    }

    /// False when the action is recoverable and another one runs under its tag.
    bool StartActionLua(const std::shared_ptr<IAction>& action, const Callback<void()>& onFinish = {});

    /// Completes the recoverable action that runs under the tag, so that it is not applied again.
    bool FinishRecoverableAction(const std::string& tag);

    // A restore completes pending actions, or executes them again if they are recoverable. A mask is the beginning
    // of a tag, and a type a full class name.
    void RestorePendingActionsByTag(const std::string& tag) { Restore(QueryType::Tag, tag); }
    void RestorePendingActionsByTagMask(const std::string& tagMask) { Restore(QueryType::TagMask, tagMask); }
    void RestorePendingActionsByType(const std::string& actionType) { Restore(QueryType::Type, actionType); }

    void CancelPendingActionsByTag(const std::string& tag) { Cancel(QueryType::Tag, tag); }
    void CancelPendingActionsByTagMask(const std::string& tagMask) { Cancel(QueryType::TagMask, tagMask); }
    void CancelPendingActionsByType(const std::string& actionType) { Cancel(QueryType::Type, actionType); }

private:
    enum class QueryType
    {
        Tag,
        TagMask,
        Type,
    };

    void Restore(QueryType queryType, const std::string& filter);
    void Cancel(QueryType queryType, const std::string& filter);

    /// Rebuilds the matching rows. One that cannot be rebuilt is marked as failed.
    std::vector<std::shared_ptr<IAction>> ReadPendingActions(QueryType queryType, std::string_view filter);
    void OnActionFinished(IAction* action);
    /// Cancels the actions started in this run whose rows a rollback has undone.
    void ReadBackStarted();

    StringMap<std::shared_ptr<IAction>> recoverableActions;
    /// The rows that have ended in this run or are being completed. What an action does may restore or cancel others,
    /// and a restore under way must not run those again.
    std::set<std::int64_t> takenRows;
    /// The actions started in this run that are still pending, by the ids of their rows.
    std::map<std::int64_t, Ref<IAction>> startedRows;
};

} // namespace OrvelEngine::Actions
