/*
 * Takes the last name from a path and strips a leading UTF-8 mark, for the file systems built on
 * this interface.
 */
#include "engine/scripting/lua_file_system.h"

namespace OrvelEngine
{

std::string ILuaFileSystem::GetDirectoryName(std::string_view path) const
{
    // With no delimiter, npos + 1 wraps to 0 and the whole path is kept.
    return std::string(path.substr(path.find_last_of(PathDelimiters) + 1));
}

std::string ILuaFileSystem::WithoutByteOrderMark(std::string_view bytes)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return std::string(bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes);
}

} // namespace OrvelEngine
