#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

/// The D-Bus library, which SDL loads for a window, never frees its bookkeeping.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    Testing::WatchEveryTest();
    return RUN_ALL_TESTS();
}
