/*
 * Registers the updater's types, here DownloaderHelper alone, with the type system.
 */
#include "engine/updater/types.h"

#include "engine/updater/download/downloader_helper.h"
#include "platform/types/type.h"

namespace OrvelEngine::UpdateSystem
{

void RegisterUpdaterTypes()
{
    RegisterType<DownloaderHelper>();
}

} // namespace OrvelEngine::UpdateSystem
