/*
 * Brings the resource system up on top of the platform for a test and takes it down again, with
 * start and stop also usable without the fixture.
 */
#include "tests/support/resource_test.h"

#include "engine/app/resource_system.h"
#include "engine/core/app_global.h"
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/objects/frame.h"
#include "platform/os/folders.h"

#include <cstdlib>

namespace Testing
{

using namespace OrvelEngine;
using namespace OrvelEngine::ResourceSystem;

ResourceTest::ResourceTest(const std::filesystem::path& contentFolder) : PlatformTest(contentFolder)
{
    setenv("LC_ALL", "C", 1);
    AppLangs::Reset();
    // A constructor cannot return a result, so a failed start is recorded and the test still runs.
    EXPECT_TRUE(StartResources()) << "Is the content built? Looked in " << Folders::Content();
}

ResourceTest::~ResourceTest()
{
    // Scenes go first, so that their components can still unload what they hold.
    Frame::Reset();
    StopResources();
}

bool StartResources()
{
    // The bundles are not tried when the packs fail to open.
    return ZipPacksManager::Init() && AssetBundlesManager::Instance().InitResources();
}

void StopResources()
{
    Container::Dispose();
    ResetResourceSystem();
    AppGlobal::Reset();
    AppLangs::Reset();
}

} // namespace Testing
