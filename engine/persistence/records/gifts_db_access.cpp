#include "engine/persistence/records/gifts_db_access.h"

#include "engine/persistence/data_requester_local.h"

namespace OrvelEngine::DataAccessLayer
{

bool GiftsDbAccess::IsGiftStored(std::int64_t id)
{
    const ColumnTable table = DataRequesterLocal::Instance()->GetNamedData("GiftSelect", id);
    return ColumnOf(table, "value_long").size() == 1;
}

void GiftsDbAccess::StoreGift(std::int64_t id)
{
    DataRequesterLocal::Instance()->ExecuteNamed("GiftStore", id);
}

} // namespace OrvelEngine::DataAccessLayer
