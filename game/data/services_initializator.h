#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/routines/routine.h"
#include "platform/services/analytics_sdk.h"

namespace Game
{

/// Tells when the SDK behind analytics and remote configuration has finished starting.
class IFirebaseServicesInitializator : public virtual Object
{
public:
    /// Ends once the SDK has reported back, with whether it can be used.
    virtual Routine<bool> IsInitialized() = 0;
};

class FirebaseServicesInitializator final : public IFirebaseServicesInitializator
{
public:
    explicit FirebaseServicesInitializator(Completion<DependencyStatus> dependencyCheck = CheckAndFixSdkDependencies());

    Routine<bool> IsInitialized() override;

private:
    Completion<DependencyStatus> status;
};

} // namespace Game
