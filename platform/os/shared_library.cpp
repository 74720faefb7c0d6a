/*
 * Opens a library through dlopen and looks its functions up through dlsym, keeping the first
 * failure as the text by which the library counts as unusable.
 */
#include "platform/os/shared_library.h"

#include <dlfcn.h>
#include <utility>

namespace Platform
{

SharedLibrary::SharedLibrary(std::string fileName) : fileName(std::move(fileName))
{
    // RTLD_NOW resolves every function reference here, so a missing dependency fails at loading,
    // not in a later call.
    handle = dlopen(this->fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        error = "Can't load the library '" + this->fileName + "': " + (reason != nullptr ? reason : "unknown error");
    }
}

void* SharedLibrary::FindSymbol(const char* name)
{
    if (handle == nullptr)
    {
        return nullptr;
    }
    void* symbol = dlsym(handle, name);
    // Only the first failure is kept: after one missing name, a second returns null but leaves the
    // text as it is.
    if (symbol == nullptr && error.empty())
    {
        error = "The library '" + fileName + "' has no function '" + name + "'";
    }
    return symbol;
}

} // namespace Platform
