/*
 * Runs the tests with an error watch around each one.
 */
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    Testing::WatchEveryTest();
    return RUN_ALL_TESTS();
}
