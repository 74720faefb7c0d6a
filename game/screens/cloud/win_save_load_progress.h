#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/online/cloud_helper.h"
#include "game/ui/vocabulary.h"

namespace Game::Windows
{

/// Offers the sign-ins that keep the progress in the cloud. It closes after a sign-in that worked, and ignores taps
/// while one runs.
class WinSaveLoadProgress final : public WindowAbstract
{
public:
    static void Describe(Type<WinSaveLoadProgress>& type);

    bool IsSigningIn() const { return signingIn; }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    /// Wires the button when `offered`, else hides it. True when it shows.
    bool SetUpButton(Button& button, bool offered, void (Helpers::ICloudHelper::*logIn)(Callback<void(bool)>));
    void OnSignedIn(bool succeeded);

    Ref<Button> btnFacebook;
    Ref<Button> btnApple;
    Ref<Button> btnGoogle;
    Ref<Node> orElement;
    Ref<Helpers::ICloudHelper> cloudHelper;
    bool signingIn = false;
};

} // namespace Game::Windows
