#pragma once

#include "engine/core/vocabulary.h"
#include "engine/online/social/authentication_system.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"

namespace Game::Helpers
{

/// Keeps a copy of the player's progress on the game's backend, found again through the player's sign-in accounts,
/// and restores it on request. It is the game's one door to the sign-in systems. A game may run without it: use
/// `Container::TryGet`.
class ICloudHelper : public virtual Object
{
public:
    /// Whether there is any way to sign in.
    virtual bool HasSyncFeature() const = 0;
    virtual bool HasFacebook() const = 0;
    virtual bool HasSignInWithApple() const = 0;
    virtual bool HasSignInWithGoogle() const = 0;
    virtual bool HasLogin() const = 0;
    virtual bool HasFacebookLogin() const = 0;
    virtual bool HasSighInWithAppleLogin() const = 0;
    virtual bool HasGoogleLogin() const = 0;

    /// Each calls back once: true when the log-in and the synchronisation after it both succeeded. A second log-in of
    /// the same system before the first has ended calls the first back with false.
    virtual void LogInFacebook(Callback<void(bool)> callback) = 0;
    virtual void LogInApple(Callback<void(bool)> callback) = 0;
    virtual void LogInGoogle(Callback<void(bool)> callback) = 0;
    /// Logs out of every system that is logged in.
    virtual void SignOut() = 0;

    /// Lets the player choose between the cloud copy and the local progress. Calls back once; false when no system is
    /// logged in.
    virtual void SyncProgress(Callback<void(bool)> callback) = 0;
    /// True when the progress has been stored. Nothing is sent while a log-in, a synchronisation or a restore is under
    /// way, whose choice the upload would go over.
    virtual Routine<bool> UploadProgress() = 0;
};

} // namespace Game::Helpers
