#include "platform/services/sdk_journal.h"

#include "platform/core/console.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/routines/workers.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace Platform
{

struct SdkJournal::State
{
    std::string fileName;
    std::int64_t limit = DefaultLimit;
    std::mutex mutex;
    std::condition_variable idle;
    std::string pending;
    bool writing = false;

    void WritePending()
    {
        // Lines queued while this one wrote are taken by the same job.
        while (true)
        {
            std::string lines;
            {
                std::lock_guard lock(mutex);
                if (pending.empty())
                {
                    writing = false;
                    idle.notify_all();
                    return;
                }
                lines.swap(pending);
            }
            AppendToFile(lines);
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

namespace
{

class JournalJob final : public Workers::Job
{
public:
    explicit JournalJob(std::shared_ptr<SdkJournal::State> state) : state(std::move(state)) {}
    ~JournalJob() override
    {
        // A job dropped before it ran still owes its lines to the file.
        if (!ran)
        {
            state->WritePending();
        }
    }

    void Run() override
    {
        ran = true;
        state->WritePending();
    }
    void Finish() override {}

private:
    std::shared_ptr<SdkJournal::State> state;
    bool ran = false;
};

} // namespace

SdkJournal::SdkJournal(std::string fileName, std::int64_t limit) : state(std::make_shared<State>())
{
    state->fileName = std::move(fileName);
    state->limit = limit;
}

SdkJournal::~SdkJournal()
{
    Flush();
}

void SdkJournal::Write(std::string_view line)
{
    bool start = false;
    {
        std::lock_guard lock(state->mutex);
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
        start = !std::exchange(state->writing, true);
    }
    if (start)
    {
        Workers::Submit(std::make_unique<JournalJob>(state));
    }
}

void SdkJournal::Flush()
{
    std::unique_lock lock(state->mutex);
    state->idle.wait(lock, [this] { return !state->writing; });
}

std::filesystem::path SdkJournal::Folder()
{
    return Folders::Data() / "sdk";
}

std::filesystem::path SdkJournal::File() const
{
    return Folder() / state->fileName;
}

std::string QuoteForJournal(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

} // namespace Platform
