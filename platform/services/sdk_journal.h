#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

/// A readable record of what a local SDK stand-in was asked to do: one line a call, in order, in a file of "sdk/" in
/// the data folder. The caller only queues the line, into room kept from the lines before; a thread of the journal's
/// own writes it. A file past its limit loses its older half.
class SdkJournal
{
public:
    static constexpr std::int64_t DefaultLimit = 1024 * 1024;

    /// `fileName` such as "analytics.txt"; the folder is that of the data folder at the first write.
    explicit SdkJournal(std::string fileName, std::int64_t limit = DefaultLimit);
    ~SdkJournal();
    SdkJournal(const SdkJournal&) = delete;
    SdkJournal& operator=(const SdkJournal&) = delete;

    /// From any thread. A line feed inside `line` is written as "\n".
    void Write(std::string_view line);
    /// Blocks until every queued line is in the file.
    void Flush();

    /// "sdk" in the data folder.
    static std::filesystem::path Folder();
    std::filesystem::path File() const;

    /// What the writing worker shares with the journal.
    struct State;

private:
    std::shared_ptr<State> state;
};

/// A value as the stand-ins write it: text in double quotes with quotes and backslashes escaped.
std::string QuoteForJournal(std::string_view text);
/// The same, added to the end of `line`.
void AppendQuotedForJournal(std::string& line, std::string_view text);

} // namespace Platform
