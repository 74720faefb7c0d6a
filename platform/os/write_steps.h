#pragma once

#include <cstdint>
#include <string_view>

/// The steps by which the game changes its files: each write, truncation, removal, rename and sync, and each folder or
/// socket made, of its own files and of SQLite's. A test counts them to end the process at any one of them, before it
/// or after it, as a kill or a loss of power would. Outside tests the count is off, and a step costs one branch.
///
/// The count is on when the environment names a file in ORVEL_WRITE_STEPS, to which each counted step adds a line
/// "NUMBER KIND PATH". ORVEL_WRITE_STEPS_END=N ends the process with SIGKILL just before step N; "N+" ends it just
/// after. Steps count from 1 at the first call of Begin, and none before it.
namespace Platform::WriteSteps
{

enum class Kind
{
    Write,
    Truncate,
    Remove,
    Rename,
    Sync,
    FolderSync,
    /// A folder, or a socket, made where there was none.
    Create,
};

namespace Detail
{
/// Set once, before main, from the environment.
extern bool enabled;
int64_t Enter(Kind kind, std::string_view path);
void Leave(int64_t number);
} // namespace Detail

/// One step, for the length of its scope: the step itself runs inside it.
class Step
{
public:
    Step(Kind kind, std::string_view path)
    {
        if (Detail::enabled) [[unlikely]]
        {
            number = Detail::Enter(kind, path);
        }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step()
    {
        if (number != 0) [[unlikely]]
        {
            Detail::Leave(number);
        }
    }

private:
    int64_t number = 0;
};

inline bool Enabled()
{
    return Detail::enabled;
}

/// Starts the count at the beginning of a flow; a second call starts it again.
void Begin();
/// The steps counted since Begin.
int64_t Count();

} // namespace Platform::WriteSteps
