#pragma once

#include "engine/core/device/native_plugin.h"
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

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

/// A native helper that keeps the title of each fatal alert it is asked to show, such as the storage alerts.
struct RecordingPlugin final : OrvelEngine::NativePluginBase
{
    void ShowFatalErrorDialog(const std::string& title, const std::string&, const std::string&,
                              Platform::Callback<void()>) override
    {
        titles.push_back(title);
    }

    std::vector<std::string> titles;
};

} // namespace Testing
