// PUT /prod/logs: the game's packed log archives, kept in the store's logs folder.
#include "tools/services/server.h"

#include <fstream>
#include <iterator>

namespace Services
{

namespace
{

constexpr std::uintmax_t largestArchive = 20 * 1024 * 1024;
static_assert(largestArchive <= largestBody);

bool IsArchiveName(std::string_view name)
{
    return name.starts_with("mg.") && name.size() <= 200 && name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
           });
}

bool HoldsBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ifstream stream(file, std::ios::binary);
    return stream && std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()) == bytes;
}

/// Removes the oldest archives until `needed` more bytes for `file` fit under `limit`. An archive sent again replaces
/// its earlier copy, whose bytes do not count.
void MakeRoom(const std::filesystem::path& file, std::uintmax_t needed, std::uintmax_t limit)
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> archives;
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".zip" && entry.path() != file)
        {
            total += entry.file_size();
            archives.emplace_back(entry.last_write_time(), entry.path());
        }
    }
    std::sort(archives.begin(), archives.end());
    for (const auto& [time, path] : archives)
    {
        if (total + needed <= limit)
        {
            break;
        }
        std::uintmax_t size = std::filesystem::file_size(path);
        std::filesystem::remove(path);
        total -= size;
    }
}

} // namespace

void AddLogRoutes(Server& server)
{
    server.Route("PUT", "/prod/logs",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction&) {
                     std::string name = request.get_param_value("f");
                     if (!IsArchiveName(name))
                     {
                         Reject(400, "bad_request", "\"f\" must be mg. followed by letters, digits, '_', '-' and '.'");
                     }
                     if (request.body.empty())
                     {
                         Reject(400, "bad_request", "The archive is empty");
                     }
                     if (request.body.size() > largestArchive)
                     {
                         Reject(413, "too_large", "An archive holds at most 20 MiB");
                     }
                     std::filesystem::path folder = server.LogsFolder();
                     // The same bytes again are a retry whose answer was lost, and replace their copy. Other bytes
                     // under a name already kept are a later archive of the same session, sent after its earlier
                     // parts had gone: they are kept beside it.
                     std::filesystem::path file = folder / (name + ".zip");
                     for (int copy = 2; std::filesystem::exists(file) && !HoldsBytes(file, request.body); ++copy)
                     {
                         file = folder / (name + "." + std::to_string(copy) + ".zip");
                     }
                     MakeRoom(file, request.body.size(), server.options.logsLimit);
                     if (!WriteOwnerOnly(file, request.body))
                     {
                         throw std::runtime_error("An archive could not be written");
                     }
                     Answer(response, nlohmann::json::object());
                 });
}

} // namespace Services
