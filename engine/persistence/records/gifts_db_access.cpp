#include "engine/persistence/records/gifts_db_access.h"

#include "engine/persistence/data_requester_local.h"

namespace OrvelEngine::DataAccessLayer
{

bool GiftsDbAccess::IsGiftStored(std::int64_t id)
{
    const ColumnTable table = DataRequesterLocal::Instance()->GetNamedData("GiftSelect", id);
    // Any row at all: a damaged save that keeps no key on the table may hold a received gift twice.
    return !ColumnOf(table, "value_long").empty();
}

void GiftsDbAccess::StoreGift(std::int64_t id)
{
    DataRequesterLocal::Instance()->ExecuteNamed("GiftStore", id);
}

} // namespace OrvelEngine::DataAccessLayer
