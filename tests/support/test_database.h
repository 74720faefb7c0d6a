#pragma once

#include "tests/support/temp_folder.h"

#include <string>

namespace Testing
{

/// A real database file with the engine's and the game's schema from content/schema. While it is open, the data
/// requester, the named queries and `DataAccess` work as they do in the game. Make it a fixture's first member.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();

    const std::string& File() const { return file; }

    /// Does what quitting the game does: the file stays, and the timers' named handlers are forgotten.
    void Close();
    void Open();
    void Reopen();

private:
    TempFolder folder;
    std::string file;
};

} // namespace Testing
