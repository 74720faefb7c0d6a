#pragma once

#include "tests/support/platform_test.h"

#include <filesystem>

namespace Testing
{

/// A fixture with the platform running and the resource system up on built content, in English: packs, bundles and
/// all the resource managers work as they do in the game.
class ResourceTest : public PlatformTest
{
protected:
    /// `contentFolder` is relative to the test program's folder: "content", or "test-content/NAME".
    explicit ResourceTest(const std::filesystem::path& contentFolder = "content");
    ~ResourceTest() override;
};

/// Opens the package and the catalogue of the current content folder. False when either fails.
bool StartResources();
/// Disposes the container, frees every resource, and forgets the language and the graphic profile.
void StopResources();

} // namespace Testing
