#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

namespace Game::Helpers
{

/// Keeps a copy of the player's progress on the game's backend. A game may run without it: use `Container::TryGet`.
class ICloudHelper : public virtual Object
{
public:
    /// Whether there is any way to sign in.
    virtual bool HasSyncFeature() const = 0;
    virtual bool HasLogin() const = 0;
    virtual bool HasFacebookLogin() const = 0;
    virtual bool HasSighInWithAppleLogin() const = 0;
    virtual bool HasGoogleLogin() const = 0;
    virtual void SignOut() = 0;

    /// True when the progress has been stored.
    virtual Routine<bool> UploadProgress() = 0;
};

} // namespace Game::Helpers
