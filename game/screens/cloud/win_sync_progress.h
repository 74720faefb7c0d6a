#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/screens/cloud/saved_progress.h"

#include <optional>

namespace Game::Windows
{

/// Lets the player choose between the progress in the cloud and the one on this device. Its argument is the cloud
/// copy's metadata; the choice is read once the window has closed.
class WinSyncProgress final : public WindowAbstract
{
public:
    static void Describe(Type<WinSyncProgress>& type);

    /// None until the player chooses: true for the cloud copy, false for this device's.
    std::optional<bool> SelectCloudProgressFlag;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void Choose(bool cloud);

    Ref<Common::SavedProgress> cloudProgress;
    Ref<Common::SavedProgress> localProgress;
};

} // namespace Game::Windows
