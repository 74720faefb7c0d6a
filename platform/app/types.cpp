/*
 * Calls each module's registration in one fixed order, from maths and objects up to the UI
 * controls. Application's constructor runs it after setting up the allocator and before it opens
 * the settings.
 */
#include "platform/app/types.h"

#include "platform/audio/types.h"
#include "platform/graphics/types.h"
#include "platform/math/types.h"
#include "platform/objects/types.h"
#include "platform/os/types.h"
#include "platform/tweens/types.h"
#include "platform/ui/controls/types.h"
#include "platform/ui/layout/types.h"
#include "platform/ui/text/types.h"
#include "platform/ui/types.h"

namespace Platform
{

void RegisterPlatformTypes()
{
    RegisterMathTypes();
    RegisterObjectTypes();
    RegisterAudioTypes();
    RegisterGraphicsTypes();
    RegisterOsTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
    RegisterUiLayoutTypes();
    RegisterUiTextTypes();
    RegisterUiControlTypes();
}

} // namespace Platform
