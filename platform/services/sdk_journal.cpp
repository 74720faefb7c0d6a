/*
 * Appends lines to a text file from a background thread, so that Write does not wait for the disk.
 * Write queues a line in the shared State and starts the thread on first use; WriteUntilStopped
 * swaps the queue out under the mutex and appends it with the mutex released. Flush and the
 * destructor both wait for that thread, the one until the queue is written, the other until the
 * thread has ended.
 */
#include "platform/services/sdk_journal.h"

#include "platform/core/console.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Platform
{

struct SdkJournal::State
{
    std::string fileName;
    std::int64_t limit = DefaultLimit;
    std::mutex mutex;
    std::condition_variable changed;
    /// Lines not yet taken by the writer. It and the writer's batch trade places, so that both keep their room.
    std::string pending;
    // True from the swap until the append has ended; without it Flush would return while the batch
    // is out of the queue but not yet in the file.
    bool writing = false;
    bool stopping = false;
    /// Started with the first line.
    std::thread writer;

    void WriteUntilStopped()
    {
        std::string batch;
        std::unique_lock lock(mutex);
        while (true)
        {
            changed.wait(lock, [this] { return stopping || !pending.empty(); });
            if (pending.empty())
            {
                return;
            }
            batch.swap(pending);
            writing = true;
            lock.unlock();
            AppendToFile(batch);
            batch.clear();
            lock.lock();
            writing = false;
            // Wakes Flush, which shares this condition with the writer.
            changed.notify_all();
        }
    }

    void AppendToFile(const std::string& lines) const
    {
        const std::filesystem::path file = Folder() / fileName;
        Result<> written = Files::CreateFolder(Folder());
        if (written)
        {
            written = Files::Append(file, lines);
        }
        if (!written)
        {
            Console::Warning(written.Error());
        }
        else if (Files::Size(file).value_or(0) > limit)
        {
            DropOlderHalf(file);
        }
    }

    // Cuts after the first line feed at or past the middle, so that no partial line stays:
    // "ab\ncd\nef\n" has 9 bytes, the search starts at 4, finds the feed at 5 and keeps "ef\n".
    // With no feed in that half the file is emptied.
    void DropOlderHalf(const std::filesystem::path& file) const
    {
        const Result<std::string> text = Files::ReadText(file);
        if (!text)
        {
            return;
        }
        std::size_t from = text->size() / 2;
        const std::size_t lineEnd = text->find('\n', from);
        from = lineEnd == std::string::npos ? text->size() : lineEnd + 1;
        if (const Result<> kept = Files::WriteAtomically(file, std::string_view(*text).substr(from)); !kept)
        {
            Console::Warning(kept.Error());
        }
    }
};

SdkJournal::SdkJournal(std::string fileName, std::int64_t limit) : state(std::make_shared<State>())
{
    state->fileName = std::move(fileName);
    state->limit = limit;
}

SdkJournal::~SdkJournal()
{
    {
        const std::lock_guard lock(state->mutex);
        // Set under the mutex, so that the writer can't miss it between testing its condition and
        // going to sleep.
        state->stopping = true;
    }
    state->changed.notify_all();
    // The writer takes what is queued before it ends.
    if (state->writer.joinable())
    {
        state->writer.join();
    }
}

void SdkJournal::Write(std::string_view line)
{
    {
        const std::lock_guard lock(state->mutex);
        for (const char c : line)
        {
            if (c == '\n')
            {
                state->pending += "\\n";
            }
            else if (c != '\r')
            {
                state->pending += c;
            }
        }
        state->pending += '\n';
        if (!state->writer.joinable())
        {
            state->writer = std::thread([held = state.get()] { held->WriteUntilStopped(); });
        }
    }
    state->changed.notify_all();
}

void SdkJournal::Flush()
{
    std::unique_lock lock(state->mutex);
    // Returns at once when nothing was ever queued, though no thread runs then.
    state->changed.wait(lock, [this] { return state->pending.empty() && !state->writing; });
}

std::filesystem::path SdkJournal::Folder()
{
    return Folders::Data() / "sdk";
}

std::filesystem::path SdkJournal::File() const
{
    return Folder() / state->fileName;
}

void AppendQuotedForJournal(std::string& line, std::string_view text)
{
    line += '"';
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            line += '\\';
        }
        line += c;
    }
    line += '"';
}

std::string QuoteForJournal(std::string_view text)
{
    std::string quoted;
    AppendQuotedForJournal(quoted, text);
    return quoted;
}

} // namespace Platform
