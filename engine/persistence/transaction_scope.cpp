#include "engine/persistence/transaction_scope.h"

#include "engine/persistence/data_requester_local.h"

#include <exception>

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

bool TransactionScope::End(bool keep)
{
    const Ref<DataRequesterLocal> open = std::exchange(requester, nullptr);
    return open && open->EndScope(keep);
}

} // namespace OrvelEngine
