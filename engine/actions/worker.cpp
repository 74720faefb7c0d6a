#include "engine/actions/worker.h"

#include "engine/actions/params_serializer.h"
#include "engine/actions/script_actions.h"
#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

namespace OrvelEngine::Actions
{

namespace
{

using Classes::ActionState;
using Classes::IAction;

struct PendingRow
{
    std::int64_t id = 0;
    std::string type;
    std::string tag;
    std::string args;

    static Columns<PendingRow> ColumnNames()
    {
        return {{"id_long", &PendingRow::id},
                {"type", &PendingRow::type},
                {"tag", &PendingRow::tag},
                {"args", &PendingRow::args}};
    }
};

std::shared_ptr<Worker> instance;

DataRequesterLocal& Requester()
{
    return *Ref(DataRequesterLocal::Instance());
}

void Save(IAction& action)
{
    const TransactionScope transaction;
    const std::string type = FullClassName(typeid(action));
    if (Requester().ExecuteNamed("ActionsInsert", type, action.Tag(), action.State(), action.Parameters()))
    {
        const std::string lastId = QueriesHolder::GetQuery("ActionsGetLastId");
        action.ApplyId(Requester().Connection().Read<std::int64_t>(lastId).value_or(0));
    }
}

void StoreState(std::int64_t id, ActionState state)
{
    Requester().ExecuteNamed("ActionsSetState", id, state);
}

/// Null, after an error line, when the row cannot be made an action again.
std::shared_ptr<IAction> Rebuild(const PendingRow& row)
{
    const auto unknownType = [&row] {
        EngineLog.ErrorFormat("{0}: Can't get type '{1}' for action instantiation.", "Worker", row.type);
        return nullptr;
    };
    const TypeInfo* type = TypeRegistry::Find(row.type);
    if (type == nullptr || type->IsAbstract() || !type->DerivesFrom(TypeOf<IAction>()))
    {
        return unknownType();
    }

    // Other classes keep their parameters in formats of their own.
    if (type->DerivesFrom(TypeOf<Classes::ScriptAction>()) && !ParamsSerializer::Deserialize(row.args))
    {
        return nullptr;
    }
    const std::array<Value, 2> arguments{row.tag, row.args};
    try
    {
        return type->Construct(arguments).Get<std::shared_ptr<IAction>>();
    }
    catch (const ScriptError&)
    {
        // A class that is never stored itself, such as a common base, cannot be made from a row.
        return unknownType();
    }
}

} // namespace

void Worker::Describe(Type<Worker>& type)
{
    type.StaticMethod("Initialize", &Worker::Initialize)
        .StaticProperty("Instance", &Worker::Instance)
        .Method("StartActionLua", &Worker::StartActionLua)
        .Method("FinishRecoverableAction", &Worker::FinishRecoverableAction)
        .Method("RestorePendingActionsByTag", &Worker::RestorePendingActionsByTag)
        .Method("RestorePendingActionsByTagMask", &Worker::RestorePendingActionsByTagMask, {""})
        .Method("RestorePendingActionsByType", &Worker::RestorePendingActionsByType)
        .Method("CancelPendingActionsByTag", &Worker::CancelPendingActionsByTag)
        .Method("CancelPendingActionsByTagMask", &Worker::CancelPendingActionsByTagMask, {""})
        .Method("CancelPendingActionsByType", &Worker::CancelPendingActionsByType);
}

void Worker::Initialize()
{
    if (instance)
    {
        EngineLog.Error("Worker class already initialized!");
        return;
    }
    instance = std::make_shared<Worker>();
    // A script call that fails inside an action undoes the rows of the actions that it started, and their ids are
    // given out again: such an action would end another one's row, and a recoverable one would hold its tag.
    DataRequesterLocal::ReadBackOnRollback(instance.get(), &Worker::ReadBackStarted);
}

Worker* Worker::Instance()
{
    return instance.get();
}

void Worker::DestroyObject()
{
    instance.reset();
}

bool Worker::StartActionLua(const std::shared_ptr<IAction>& started, const Callback<void()>& onFinish)
{
    IAction& action = *Ref<IAction>(started);
    if (action.IsRecoverable() && !recoverableActions.try_emplace(action.Tag(), started).second)
    {
        EngineLog.Error(
            Format("{0}: Couldn't start recoverable action '{1}' with tag '{2}' because it's already has an instance!",
                   "Worker", SimpleClassName(typeid(action)), action.Tag()));
        return false;
    }
    action.OnFinish().AddListener(this, &Worker::OnActionFinished);
    if (onFinish)
    {
        action.OnFinish().AddListener([onFinish](IAction*) { onFinish(); });
    }
    action.Start();
    if (action.IsSerializable())
    {
        Save(action);
        // The id of a row that was rolled back is given out again.
        takenRows.erase(action.Id());
        if (action.Id() != 0 && action.State() == ActionState::Pending)
        {
            startedRows.insert_or_assign(action.Id(), started);
        }
    }
    return true;
}

void Worker::ReadBackStarted()
{
    if (startedRows.empty())
    {
        return;
    }
    // Rows are never deleted, so those above the last one stored are the rows that the rollback undid.
    // A failed read says nothing of which rows are gone: cancelling on it could end actions that the save keeps.
    const std::string lastId = QueriesHolder::GetQuery("ActionsGetLastId");
    const auto reading = Requester().Connection().TryRead<std::int64_t>(lastId);
    if (reading.result != Database::ResultCode::Ok)
    {
        EngineLog.Error(Format("{0}: Couldn't read the last action's row after a rollback; the actions started in "
                               "the undone writes keep running.",
                               "Worker"));
        return;
    }
    const std::int64_t lastStored = reading.value.value_or(0);
    std::vector<Ref<IAction>> undone;
    for (auto row = startedRows.upper_bound(lastStored); row != startedRows.end(); row = startedRows.erase(row))
    {
        undone.push_back(row->second);
    }
    // Never started, as far as the save knows: it ends as cancelled, which writes nothing to the row that is gone.
    for (const Ref<IAction>& action : undone)
    {
        if (IAction* running = action.Get())
        {
            running->Cancel();
        }
    }
}

void Worker::OnActionFinished(IAction* action)
{
    if (const auto row = startedRows.find(action->Id()); row != startedRows.end() && row->second.Get() == action)
    {
        startedRows.erase(row);
    }
    if (action->Id() != 0 && !action->IsInstant())
    {
        StoreState(action->Id(), action->State());
        takenRows.insert(action->Id());
    }

    // A restore or a cancel ends a new object made from the row, not the one that runs under the tag.
    const auto running = recoverableActions.find(action->Tag());
    if (running != recoverableActions.end() && action->State() != ActionState::Completed &&
        (running->second.get() == action || (action->Id() != 0 && running->second->Id() == action->Id())))
    {
        recoverableActions.erase(running);
    }
}

bool Worker::FinishRecoverableAction(const std::string& tag)
{
    const auto running = recoverableActions.extract(tag);
    if (!running)
    {
        EngineLog.ErrorFormat("{0}: There is no recoverable action with tag '{1}'!", "Worker", tag);
        return false;
    }
    running.mapped()->Complete();
    return true;
}

void Worker::Restore(QueryType queryType, const std::string& filter)
{
    const auto actions = ReadPendingActions(queryType, filter);
    for (const std::shared_ptr<IAction>& action : actions)
    {
        if (takenRows.contains(action->Id()))
        {
            continue;
        }
        // What the action grants and its new state are stored together, so that a crash cannot grant it twice.
        const TransactionScope transaction;
        if (action->IsRecoverable())
        {
            recoverableActions.try_emplace(action->Tag(), action);
            action->Execute();
        }
        else
        {
            takenRows.insert(action->Id());
            action->Complete();
        }
    }
    if (!actions.empty())
    {
        EngineLog.InfoFormat("Worker: Finished {0} pending actions with tag \"{1}\".", actions.size(), filter);
    }
}

void Worker::Cancel(QueryType queryType, const std::string& filter)
{
    const TransactionScope transaction;
    const auto actions = ReadPendingActions(queryType, filter);
    for (const std::shared_ptr<IAction>& action : actions)
    {
        action->Cancel();
    }
    if (!actions.empty())
    {
        EngineLog.InfoFormat("Worker: Canceled {0} pending actions with tag \"{1}\".", actions.size(), filter);
    }
}

std::vector<std::shared_ptr<IAction>> Worker::ReadPendingActions(QueryType queryType, std::string_view filter)
{
    const auto matches = [&](const PendingRow& row) {
        return queryType == QueryType::TagMask ? row.tag.starts_with(filter)
                                               : filter == (queryType == QueryType::Tag ? row.tag : row.type);
    };
    std::vector<std::shared_ptr<IAction>> actions;
    for (const PendingRow& row : Requester().ReadRows<PendingRow>(QueriesHolder::GetQuery("ActionsGetPending")))
    {
        if (!matches(row))
        {
            continue;
        }
        if (auto action = Rebuild(row))
        {
            action->ApplyId(row.id);
            action->OnFinish().AddListener(this, &Worker::OnActionFinished);
            actions.push_back(std::move(action));
        }
        else
        {
            StoreState(row.id, ActionState::Failed);
        }
    }
    return actions;
}

} // namespace OrvelEngine::Actions
