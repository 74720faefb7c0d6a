#include "engine/app/types.h"

#include "engine/media/audio/types.h"
#include "engine/persistence/types.h"
#include "platform/app/types.h"

namespace OrvelEngine
{

void RegisterEngineTypes()
{
    Platform::RegisterPlatformTypes();
    Audio::RegisterAudioPlayerTypes();
    RegisterPersistenceTypes();
}

} // namespace OrvelEngine
