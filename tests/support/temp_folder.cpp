/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it recursively
 * at the end.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Testing
{

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        throw std::runtime_error("Cannot create " + pattern);
    }
    // `mkdtemp` has replaced the X's in place, so `pattern` now holds the real name.
    path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Testing
