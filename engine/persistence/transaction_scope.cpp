#include "engine/persistence/transaction_scope.h"

#include "engine/persistence/data_requester_local.h"

#include <exception>
#include <utility>

namespace OrvelEngine
{

TransactionScope::TransactionScope()
    : requester(DataRequesterLocal::Instance()), exceptionsAtStart(std::uncaught_exceptions())
{
    if (requester)
    {
        requester->BeginScope();
    }
}

TransactionScope::~TransactionScope()
{
    End(std::uncaught_exceptions() == exceptionsAtStart);
}

bool TransactionScope::Commit()
{
    return End(true);
}

void TransactionScope::Rollback()
{
    End(false);
}

bool TransactionScope::IsAnyOpen()
{
    const DataRequesterLocal* database = DataRequesterLocal::Instance();
    return database && database->scopeDepth > 0;
}

bool TransactionScope::End(bool keep)
{
    const Ref<DataRequesterLocal> open = std::exchange(requester, nullptr);
    return open && open->EndScope(keep);
}

AfterCommit::~AfterCommit()
{
    if (DataRequesterLocal* database = DataRequesterLocal::Instance(); database && held)
    {
        database->OnCommitted.RemoveListenersOf(this);
    }
}

void AfterCommit::Run(std::function<void()> action)
{
    DataRequesterLocal* database = DataRequesterLocal::Instance();
    if (!database || database->scopeDepth == 0)
    {
        held = std::move(action);
        RunHeld();
        return;
    }
    if (!held)
    {
        database->OnCommitted.AddListener(this, &AfterCommit::RunHeld);
    }
    held = std::move(action);
}

void AfterCommit::RunHeld()
{
    if (DataRequesterLocal* database = DataRequesterLocal::Instance())
    {
        database->OnCommitted.RemoveListenersOf(this);
    }
    if (const std::function<void()> action = std::exchange(held, nullptr))
    {
        action();
    }
}

} // namespace OrvelEngine
