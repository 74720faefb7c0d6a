#include "engine/persistence/types.h"

#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/locale/editor_locale_group_helper.h"
#include "engine/persistence/locale/locale_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterPersistenceTypes()
{
    RegisterType<DataAccess>();
    RegisterType<DataRequesterLocal>();
    RegisterType<QueriesHolder>();
    RegisterType<Database::IDatabaseErrorHandler>();

    RegisterType<LocaleManager>();
    RegisterType<LocaleGroup>();
    RegisterType<LocaleKey>();
    RegisterType<EditorLocaleGroupHelper>();
}

} // namespace OrvelEngine
