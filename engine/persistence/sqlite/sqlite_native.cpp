/*
 * Turns a result code into its enumerator's name through the platform's enum names.
 */
#include "engine/persistence/sqlite/sqlite_native.h"

#include "platform/text/enum_names.h"

template <>
struct Platform::EnumRange<OrvelEngine::SQLite::SqliteNative::Result>
{
    static constexpr std::int64_t Min = 0;
    static constexpr std::int64_t Max = 28;
    // Row and Done lie apart from the run Ok to Warning, 0 to 28.
    static constexpr std::int64_t Extra[] = {100, 101};
};

namespace OrvelEngine::SQLite::SqliteNative
{

std::string ResultName(Result result)
{
    return Platform::EnumName(result);
}

} // namespace OrvelEngine::SQLite::SqliteNative
