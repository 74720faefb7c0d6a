#pragma once

#include "engine/core/i_app_main.h"

namespace Testing
{

/// An application root whose events a test raises by hand.
class TestAppMain final : public OrvelEngine::IAppMain
{
public:
    bool LogBackupComplete() const override { return true; }
    void UnloadResources() override {}
    std::string Version() const override { return "1.0"; }
    std::string PreviousVersion() const override { return "1.0"; }
    bool SaveBegunThisRun() const override { return false; }
    void Stop() override {}
};

} // namespace Testing
