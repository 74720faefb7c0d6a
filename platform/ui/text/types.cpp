/*
 * Makes the text component and its icon asset known to the type system.
 */
#include "platform/ui/text/types.h"

#include "platform/types/type.h"
#include "platform/ui/text/text.h"
#include "platform/ui/text/text_sprite_asset.h"

namespace Platform
{

void RegisterUiTextTypes()
{
    RegisterType<Text>();
    RegisterType<TextSpriteAsset>();
}

} // namespace Platform
