#pragma once

#include <string>

namespace Platform
{

/// A library of the system, opened by its file name when the feature that needs it is first used rather than as the
/// program starts, so that a run that never uses the feature neither reads nor relocates the library and what it
/// depends on. It stays open until the process ends, as its threads and handlers may outlive any owner here.
class SharedLibrary
{
public:
    /// Opens it at once; `Error` says why it could not.
    explicit SharedLibrary(std::string fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// It was opened, and every function asked for so far was found.
    bool IsUsable() const { return error.empty(); }
    /// Names the library and what failed, as the system put it.
    const std::string& Error() const { return error; }

    /// The function of that name, or null when the library is not open or lacks it, which `Error` then says.
    template <class Function>
    Function* Find(const char* name)
    {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

    /// Sets `function` to the function of that name, as the one above gives it.
    template <class Function>
    void Find(Function*& function, const char* name)
    {
        function = Find<Function>(name);
    }

private:
    void* FindSymbol(const char* name);

    std::string fileName;
    void* handle = nullptr;
    std::string error;
};

} // namespace Platform
