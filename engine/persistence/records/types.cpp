/*
 * Registers TutorialDbAccess with the type system under the dotted name used to look it up.
 */
#include "engine/persistence/records/types.h"

#include "engine/persistence/records/tutorial_db_access.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterRecordTypes()
{
    RegisterType<DataAccessLayer::TutorialDbAccess>("DataAccessLayer.TutorialDbAccess");
}

} // namespace OrvelEngine
