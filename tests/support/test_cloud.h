/*
 * Plays the cloud service in memory, with one flag for the whole sign-in state: the login queries
 * and the result of a sync both read it. The callbacks run before the call that takes them
 * returns, so a test need not step frames for them.
 */
#pragma once

#include "game/online/cloud_helper.h"

namespace Testing
{

/// A cloud save that counts its uploads, with the player signed in through Google until `SignOut`.
struct TestCloud final : Game::Helpers::ICloudHelper
{
    bool HasSyncFeature() const override { return true; }
    bool HasFacebook() const override { return false; }
    bool HasSignInWithApple() const override { return false; }
    bool HasSignInWithGoogle() const override { return true; }
    bool HasLogin() const override { return signedIn; }
    bool HasFacebookLogin() const override { return false; }
    bool HasSighInWithAppleLogin() const override { return false; }
    bool HasGoogleLogin() const override { return signedIn; }
    // Facebook and Apple sign-ins are refused without touching `signedIn`, so a player already
    // signed in stays so.
    void LogInFacebook(Platform::Callback<void(bool)> callback) override { callback(false); }
    void LogInApple(Platform::Callback<void(bool)> callback) override { callback(false); }
    void LogInGoogle(Platform::Callback<void(bool)> callback) override
    {
        signedIn = true;
        callback(true);
    }
    void SignOut() override { signedIn = false; }
    void SyncProgress(Platform::Callback<void(bool)> callback) override { callback(signedIn); }
    // The count goes up before the comparison, so the first upload already reports success.
    Platform::Routine<bool> UploadProgress() override { co_return ++uploads > 0; }

    bool signedIn = true;
    int uploads = 0;
};

} // namespace Testing
