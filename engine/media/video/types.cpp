#include "engine/media/video/types.h"

#include "engine/media/video/subtitles.h"
#include "platform/types/type.h"

namespace OrvelEngine::Video
{

void RegisterVideoTypes()
{
    RegisterType<Subtitles>();
}

} // namespace OrvelEngine::Video
