/*
 * Moves the sheet that the base dropdown creates under blockerRoot.
 */
#include "engine/ui/widgets/orvel_drop_down.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void OrvelDropDown::Describe(Type<OrvelDropDown>& type)
{
    type.Base<Dropdown>().Field("blockerRoot", &OrvelDropDown::blockerRoot);
}

Node& OrvelDropDown::CreateBlocker(Canvas& rootCanvas)
{
    Node& sheet = Dropdown::CreateBlocker(rootCanvas);
    if (blockerRoot)
    {
        sheet.SetParent(&blockerRoot->GetNode(), false);
    }
    else
    {
        // Not fatal: the sheet is still returned, under the parent the base class gave it.
        EngineLog.Error("'blockerRoot' for 'OrvelDropDown' component doesn't assigned!");
    }
    return sheet;
}

} // namespace OrvelEngine::UI
