/*
 * Files made bytes under a digest of their description and of the renderer's, so that a change to
 * either makes them anew.
 */
#include "tools/content_builder/output/cache.h"

namespace Content
{

Bytes Cache::Get(std::string_view description, const std::function<Bytes()>& make) const
{
    const std::filesystem::path file = folder / Md5(RENDERER_DIGEST + Md5(description));
    std::error_code missing;
    // The size of a missing file comes back as a huge number, hence the second check. Empty files
    // count as absent.
    if (std::filesystem::file_size(file, missing) > 0 && !missing)
    {
        return ReadFile(file);
    }
    Bytes made = make();
    WriteFile(file, made);
    return made;
}

} // namespace Content
