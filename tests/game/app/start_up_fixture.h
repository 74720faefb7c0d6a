#pragma once

#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game
{
using Testing::AllowError;
using Testing::ExpectError;
using Testing::LogCount;

/// The real root on a small pack. Its script opens no scene, so the first loading screen stays up.
class StartUpFixture : public Testing::GameTest
{
protected:
    StartUpFixture() : GameTest("test-content/start_up") {}

    static DataAccess& Data() { return *DataAccess::Instance(); }
};
} // namespace Game
