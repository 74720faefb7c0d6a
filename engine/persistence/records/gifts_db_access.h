#pragma once

#include <cstdint>

namespace OrvelEngine::DataAccessLayer
{

/// The gifts already received, so that a gift link pays out once.
class GiftsDbAccess
{
public:
    static bool IsGiftStored(std::int64_t id);
    static void StoreGift(std::int64_t id);
};

} // namespace OrvelEngine::DataAccessLayer
