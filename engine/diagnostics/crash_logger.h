#pragma once

#include "engine/core/i_app_main.h"

#include <string>

namespace OrvelEngine::Analytics
{

class ICrashLogger : public virtual Object
{
public:
    /// The previous run ended in the foreground without a clean stop.
    virtual bool WasThereCrash() const = 0;

    static void Describe(Type<ICrashLogger>& type);
};

/// Keeps a marker file in the data folder for exactly as long as the application runs in the foreground.
class CrashLogger final : public ICrashLogger
{
public:
    /// Needs `IAppMain` registered. Throws while another instance has not seen its root quit or go.
    CrashLogger();

    bool WasThereCrash() const override { return wasThereCrash; }

private:
    void OnPause(bool paused);
    void OnEnd();
    void SetMarker(bool present) const;

    Ref<IAppMain> appMain;
    std::string crashFilePath;
    bool wasThereCrash = false;
};

} // namespace OrvelEngine::Analytics
