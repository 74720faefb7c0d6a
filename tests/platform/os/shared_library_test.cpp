/*
 * Looks up functions by name in shared libraries and checks how failures are told: Find returns
 * null, IsUsable turns false and Error keeps the first failure.
 */
#include "platform/os/shared_library.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(SharedLibrary, FindsAFunctionOfALibraryOpenedOnDemand)
{
    SharedLibrary math("libm.so.6");
    // The lookup goes by name alone, so the signature given here must match the real function's.
    const auto cosine = math.Find<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(math.IsUsable());
}

TEST(SharedLibrary, SaysWhichLibraryOrFunctionIsMissing)
{
    SharedLibrary missing("liborvel-missing.so.1");
    EXPECT_FALSE(missing.IsUsable());
    EXPECT_EQ(missing.Find<void()>("anything"), nullptr);
    EXPECT_THAT(missing.Error(),
                AllOf(HasSubstr("Can't load the library 'liborvel-missing.so.1'"), HasSubstr("No such file")));

    SharedLibrary math("libm.so.6");
    EXPECT_EQ(math.Find<void()>("orvel_no_such_function"), nullptr);
    // The library itself did open; one missing function is enough to make it unusable.
    EXPECT_FALSE(math.IsUsable());
    EXPECT_EQ(math.Error(), "The library 'libm.so.6' has no function 'orvel_no_such_function'");
    // The first failure stays the one named.
    EXPECT_NE(math.Find<double(double)>("sin"), nullptr);
    EXPECT_THAT(math.Error(), HasSubstr("orvel_no_such_function"));
}

} // namespace
} // namespace Platform
