#include "engine/core/text/types.h"

#include "engine/core/text/text_utils.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{

/// Scripts see the namespace of text helpers as a class.
struct TextUtilsForScripts
{
    static void Describe(Type<TextUtilsForScripts>& type)
    {
        type.StaticMethod("GetPluralIndex", &TextUtils::GetPluralIndex);
    }
};

} // namespace

void RegisterTextTypes()
{
    RegisterType<TextUtilsForScripts>("OrvelEngine.TextUtils");
}

} // namespace OrvelEngine
