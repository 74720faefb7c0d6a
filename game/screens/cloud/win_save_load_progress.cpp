/*
 * Shows a sign-in button for each provider the cloud helper offers and runs one sign-in at a time.
 * Initialize passes every button, with its matching log-in method, to SetUpButton. A tap starts
 * that method, and OnSignedIn receives the outcome; signingIn is set by the first and cleared by
 * the second.
 */
#include "game/screens/cloud/win_save_load_progress.h"

#include "engine/core/container.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game::Windows
{

void WinSaveLoadProgress::Describe(Type<WinSaveLoadProgress>& type)
{
    type.Base<WindowAbstract>()
        .Field("btnFacebook", &WinSaveLoadProgress::btnFacebook)
        .Field("btnApple", &WinSaveLoadProgress::btnApple)
        .Field("btnGoogle", &WinSaveLoadProgress::btnGoogle)
        .Field("orElement", &WinSaveLoadProgress::orElement)
        .Property("IsSigningIn", &WinSaveLoadProgress::IsSigningIn);
}

void WinSaveLoadProgress::Initialize(const WindowArgs& /*args*/)
{
    // Without a helper every offer below is false, so no button shows.
    cloudHelper = Container::TryGet<Helpers::ICloudHelper>();
    const Helpers::ICloudHelper* cloud = cloudHelper;
    int shown = 0;
    shown += SetUpButton(*btnFacebook, cloud && cloud->HasFacebook(), &Helpers::ICloudHelper::LogInFacebook);
    shown += SetUpButton(*btnApple, cloud && cloud->HasSignInWithApple(), &Helpers::ICloudHelper::LogInApple);
    shown += SetUpButton(*btnGoogle, cloud && cloud->HasSignInWithGoogle(), &Helpers::ICloudHelper::LogInGoogle);
    // One button or none needs no separator; two or three do.
    orElement->SetActive(shown > 1);
}

bool WinSaveLoadProgress::SetUpButton(Button& button, bool offered,
                                      void (Helpers::ICloudHelper::*logIn)(Callback<void(bool)>))
{
    button.GetNode().SetActive(offered);
    if (offered)
    {
        button.OnClick.AddListener(this, [this, logIn] {
            // IsClosing matters after a success: signingIn is already false again while the window
            // goes away.
            if (signingIn || !cloudHelper || IsClosing())
            {
                return;
            }
            // Set before the call, so that a helper which answers at once still leaves the flag
            // cleared.
            signingIn = true;
            (cloudHelper.Get()->*logIn)({this, &WinSaveLoadProgress::OnSignedIn});
        });
    }
    return offered;
}

void WinSaveLoadProgress::OnSignedIn(bool succeeded)
{
    signingIn = false;
    if (succeeded)
    {
        Close();
    }
}

} // namespace Game::Windows
