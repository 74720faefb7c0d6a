#pragma once

#include "platform/core/callback.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

/// The link that the game was started or brought to the front with, as the system hands it over: "--link" at the
/// start, and later a link from a second copy of the program. Main thread only.
class LaunchLink
{
public:
    static constexpr std::size_t MaxLength = 4096;

    /// Empty when there is none.
    static const std::string& Current();
    static void Set(std::string link);

    /// What a link may be: at most 4 KiB of printable ASCII, and not empty.
    static bool IsAcceptable(std::string_view link);
};

/// The doorway through which a second copy of the program hands its link to the first: a Unix socket in the data
/// folder, readable and writable by its owner only. Each connection carries one line.
class LinkListener
{
public:
    /// "link.socket" in `folder`, which the caller holds locked, so that an old socket there is stale.
    explicit LinkListener(const std::filesystem::path& folder);
    ~LinkListener();
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;

    bool IsListening() const { return descriptor >= 0; }
    const std::filesystem::path& SocketPath() const { return path; }

    /// Hears each acceptable link as it arrives, on the main thread; a line that is not is logged and dropped.
    void SetOnLink(Callback<void(const std::string&)> onLink);

    /// Takes what has arrived. Called once a frame; with nothing waiting it costs one system call and no allocation.
    void Poll();

    /// For the second copy: hands `link` to the copy that listens in `folder`. False when nobody listens there or
    /// the link is not acceptable.
    static bool Send(const std::filesystem::path& folder, std::string_view link);

    static std::filesystem::path SocketPathIn(const std::filesystem::path& folder);

private:
    struct Connection;

    void ReadFrom(Connection& connection);

    std::filesystem::path path;
    int descriptor = -1;
    std::unique_ptr<Connection[]> connections;
    Callback<void(const std::string&)> onLink;
};

/// Makes this program the desktop's handler of "mg:" links, or stops it being so. The desktop entry lives in the
/// user's applications folder; the default is set with xdg-mime, given its arguments one by one.
class LinkHandlerRegistration
{
public:
    static constexpr const char* EntryName = "orvel-merge-links.desktop";

    /// `program` is the absolute path of this program; `dataFolder` is passed on when it is not the default.
    static bool Register(const std::filesystem::path& program, const std::filesystem::path& dataFolder);
    static bool Unregister();

    /// The entry's text.
    static std::string EntryText(const std::filesystem::path& program, const std::filesystem::path& dataFolder);
    static std::filesystem::path EntryPath();
};

} // namespace Platform
