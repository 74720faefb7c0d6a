/*
 * Packs backups, the database, the payment queue and logs into a zip archive and uploads it. A
 * worker job builds the archive and hands it to a callback, or null when packing failed. Sending
 * first writes a marker file naming the archive, then asks the report service for an upload
 * address, puts the archive there and, on success, removes archive and marker. A failed or aborted
 * upload leaves both, and TrySendReport picks them up in a later run. One process-wide mutex lets
 * a single archive be packed at a time; another guards the markers, which an old and a new report
 * of one type share.
 */
#include "engine/diagnostics/reports/report.h"

#include "engine/core/paths.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/json/json.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/routines/workers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <filesystem>
#include <optional>
#include <set>
#include <thread>

namespace OrvelEngine::Analytics::Reporting
{

namespace
{

constexpr const char* PaymentQueueName = "payment_validation.json";
/// The answers of the report routes: an upload address, or whether the archive was kept.
constexpr std::int64_t LongestAnswerBytes = 4 * 1024;

// Empty until SetDatabaseCopier is called, which AddDatabase allows for. It is read without a lock
// while packing, so it has to be set before a report is asked for.
Report::DatabaseCopier& Copier()
{
    static Report::DatabaseCopier copier;
    return copier;
}

// Shared by all reports, because packings would collide otherwise: they use the same name for the
// database copy in the temporary folder, and they pause and resume the log writer.
std::mutex& PackingMutex()
{
    static std::mutex mutex;
    return mutex;
}

/// The start of the names of a type's archives in the cache.
std::string ArchivePrefix(ReportType type)
{
    // Gives "report_loading_" for a loading report. The marker "report_loading.txt" doesn't begin
    // with that, so a clean-up by prefix passes it over.
    return "report_" + ReportTypeName(type) + "_";
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

/// A store's proof of a purchase, as a report shows it: its first four characters, or nothing of a short one.
std::string MaskedProof(std::string_view proof)
{
    constexpr std::size_t shown = 4;
    // A proof of 8 characters or fewer becomes "***", as four shown would be half of it or more.
    // With 9, "abcdefghi" becomes "abcd***".
    return proof.size() <= shown * 2 ? std::string("***") : std::string(proof.substr(0, shown)) + "***";
}

/// The validation queue as a report carries it: each entry's purchase token and whole store receipt masked, since
/// either one proves the purchase to whoever holds it. None when the text is no queue, which then stays out.
std::optional<std::string> ShownPaymentQueue(std::string_view text)
{
    Result<Json> queue = ParseJson(text);
    if (!queue || !queue->is_array())
    {
        return std::nullopt;
    }
    for (Json& entry : *queue)
    {
        // An entry that is no object has no fields to mask and stays as it is; the rest of the
        // queue is still worth reporting.
        if (!entry.is_object())
        {
            continue;
        }
        if (const auto receipt = entry.find("rcdict"); receipt != entry.end() && receipt->is_object())
        {
            if (const auto token = receipt->find("purchaseToken"); token != receipt->end() && token->is_string())
            {
                *token = MaskedProof(token->get<std::string>());
            }
        }
        if (const auto whole = entry.find("rcb64"); whole != entry.end() && whole->is_string())
        {
            *whole = MaskedProof(whole->get<std::string>());
        }
    }
    // Written anew from the parsed and masked entries; the file on disk keeps its full receipts.
    return DumpJson(*queue);
}

/// The archives that the log packing makes ("20260101-120000.zip"), and those of older versions.
bool IsPackedLog(const std::string& name)
{
    // "orvelengine.log.2.zip" passes by its start, "20260101-120000.zip" by its hyphen, and
    // "notes.zip" by neither.
    return name.ends_with(".zip") && ((name.starts_with("orvelengine.log.")) || name.find('-') != std::string::npos);
}

/// The name of a success status other than 200, as the upload's warning gives it ("NoContent" for 204).
std::string SuccessStatusName(int status)
{
    switch (status)
    {
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 203:
        return "NonAuthoritativeInformation";
    case 204:
        return "NoContent";
    case 205:
        return "ResetContent";
    case 206:
        return "PartialContent";
    case 207:
        return "MultiStatus";
    case 208:
        return "AlreadyReported";
    case 226:
        return "IMUsed";
    default:
        // A code without a name here is given as its number, so 218 becomes "218".
        return std::to_string(status);
    }
}

/// The origin of an address: scheme, host and port, lower-cased.
std::string Origin(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
    {
        return {};
    }
    // The search starts 3 characters on, past "://", whose own slashes would otherwise end the
    // origin at once.
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    // Without a path, query or fragment, end is npos and the whole address is taken. A port counts
    // only as written: an address that spells out the default port differs from one that leaves it
    // out.
    return Strings::ToLower(url.substr(0, end));
}

} // namespace

// These names are part of the archive and marker file names, so changing one would strand reports
// that wait from an earlier run.
std::string ReportTypeName(ReportType type)
{
    switch (type)
    {
    case ReportType::Loading:
        return "loading";
    case ReportType::Support:
        return "support";
    case ReportType::Backup:
        return "backup";
    }
    return "loading";
}

Report::Report(ReportType repType, std::shared_ptr<ILogWriter> logWriter, std::string persistentDataDir)
    : logWriter(std::move(logWriter)), repType(repType), persistentDataDir(std::move(persistentDataDir))
{
}

// Returns once the job is submitted. The callback is called from the job's Run, so an upload made
// in it belongs to the same job.
void Report::CreateAsync(ReportType repType, std::shared_ptr<ILogWriter> logWriter, std::string persistentDataDir,
                         std::string databaseFilePathName, std::string tmpDir, OnComplete onComplete,
                         std::vector<std::string> additionalFiles)
{
    auto report = std::make_shared<Report>(repType, std::move(logWriter), std::move(persistentDataDir));
    // A fresh name for each archive lets the older one of its type stay whole until the new one is
    // packed. Built here, before tmpDir is moved into the job.
    report->zipPathName = Utils::PathCombine(tmpDir, ArchivePrefix(repType) + Random::NewGuid() + ".zip");
    struct PackJob final : Workers::Job
    {
        void Run() override
        {
            const bool packed = report->Pack(database, tmp, files);
            // One archive of a type waits at a time: a new one replaces the older and any left half made.
            for (const auto& file : Files::ListFiles(tmp))
            {
                const std::string name = file.filename().string();
                // With packed true the test picks the archives other than the new one; with packed
                // false it picks only the new, unfinished one. So a failed packing leaves the
                // older archive waiting.
                if (name.starts_with(ArchivePrefix(report->repType)) && packed == (file != report->zipPathName))
                {
                    static_cast<void>(Files::Remove(file.string()));
                }
            }
            onComplete(packed ? report : nullptr);
        }
        void Finish() override {}

        std::shared_ptr<Report> report;
        std::string database;
        std::string tmp;
        std::vector<std::string> files;
        OnComplete onComplete;
    };
    auto job = std::make_unique<PackJob>();
    job->report = std::move(report);
    job->database = std::move(databaseFilePathName);
    job->tmp = std::move(tmpDir);
    job->files = std::move(additionalFiles);
    job->onComplete = std::move(onComplete);
    Workers::Submit(std::move(job));
}

void Report::SetDatabaseCopier(DatabaseCopier copier)
{
    Copier() = std::move(copier);
}

// Calls onComplete before it returns, and TrySendReport relies on that: its callback writes to a
// local variable.
void Report::CreateFromFile(const std::string& reportFilePathName, ReportType repType,
                            std::shared_ptr<ILogWriter> logWriter, const OnComplete& onComplete)
{
    if (reportFilePathName.empty() || !Files::IsFile(reportFilePathName))
    {
        onComplete(nullptr);
        return;
    }
    auto report = std::make_shared<Report>(repType, std::move(logWriter),
                                           std::filesystem::path(reportFilePathName).parent_path().string());
    report->zipPathName = reportFilePathName;
    onComplete(report);
}

/// One archive being packed: each entry name goes in once, as the caller's list may name a file packed anyway.
class Report::Packing
{
public:
    Packing(const std::string& path, const ConsoleLogger& logger) : zip(path), logger(logger)
    {
        zip.SetCompressLevel(DovaDiz::ZipWriter::BestLevel);
    }

    /// False when the archive refused the file.
    bool Add(const std::string& path, const std::string& name)
    {
        // Caught by name, so the queue is masked whether it comes from the caller's list of data
        // files or from the report's own step.
        if (name == PaymentQueueName)
        {
            return AddPaymentQueue(path);
        }
        // A name already packed counts as success, since some callers stop at the first false. The
        // first file under a name wins, and the caller's files go in before the report's own.
        return names.contains(name) || (zip.AddFile(path, name) && names.insert(name).second);
    }
    /// Files already compressed go in stored.
    void Stored(bool stored)
    {
        // Holds for the files added afterwards, so a caller that switches to stored has to switch
        // back.
        zip.SetCompressLevel(stored ? DovaDiz::ZipWriter::StoreLevel : DovaDiz::ZipWriter::BestLevel);
    }
    bool Close() { return zip.Dispose(); }

private:
    /// The queue goes in with its receipts masked, whoever names it; one that can't be read stays out.
    bool AddPaymentQueue(const std::string& path)
    {
        if (names.contains(PaymentQueueName))
        {
            return true;
        }
        const Result<std::string> text = Files::ReadText(path);
        const std::optional<std::string> shown = text ? ShownPaymentQueue(*text) : std::nullopt;
        if (!shown)
        {
            logger.ErrorFormat("Can't backup payment validation file. Exception: {0}",
                               text ? "'" + path + "' holds no queue" : text.Error());
            // Refused once, it is not tried again for this archive.
            names.insert(PaymentQueueName);
            return false;
        }
        // Added from memory, so the masked text needs no temporary file.
        return zip.AddBuffer(PaymentQueueName, *shown) && names.insert(PaymentQueueName).second;
    }

    DovaDiz::ZipWriter zip;
    const ConsoleLogger& logger;
    std::set<std::string> names;
};

// True only when the archive closes properly. Single files that are missing or refused don't fail
// the packing; an exception does.
bool Report::Pack(const std::string& databaseFilePathName, const std::string& tmpDir,
                  const std::vector<std::string>& additionalFiles)
{
    const std::lock_guard lock(PackingMutex());
    // Tells the handler below whether the log writer is still paused, so a failure can't leave
    // logging off for the rest of the run.
    bool paused = false;
    try
    {
        static_cast<void>(Files::CreateFolder(tmpDir));
        Packing packing(zipPathName, Logger);
        for (const std::string& file : additionalFiles)
        {
            if (!file.empty() && Files::IsFile(file))
            {
                packing.Add(file, FileName(file));
            }
        }
        AddBackups(packing);
        AddDatabase(packing, databaseFilePathName, tmpDir);
        AddPaymentQueue(packing);
        if (logWriter)
        {
            // Paused only around the logs: they must not grow while they are read, but messages
            // from the earlier steps should still be written.
            logWriter->PauseLogWrite();
            paused = true;
        }
        AddLogs(packing);
        // The flag is cleared before the writer is resumed, so if resuming throws, the handler
        // doesn't resume it a second time.
        if (std::exchange(paused, false))
        {
            logWriter->ResumeLogWrite();
        }
        return packing.Close();
    }
    catch (const std::exception& failure)
    {
        Logger.ErrorFormat("Can't prepare report: Exception: {0}", failure.what());
        if (paused)
        {
            logWriter->ResumeLogWrite();
        }
        return false;
    }
}

void Report::AddBackups(Packing& packing) const
{
    const std::string backups = Utils::PathCombine(persistentDataDir, "backups");
    if (!Files::IsFolder(backups))
    {
        return;
    }
    packing.Stored(true);
    for (const auto& file : Files::ListFiles(backups))
    {
        if (!packing.Add(file.string(), file.filename().string()))
        {
            // Leaves the loop rather than the method, so that the best compression is set again
            // for the database that follows.
            break;
        }
    }
    packing.Stored(false);
}

// Tries the copier on the live database first. If that fails, the copier gets a second try on
// files set aside. Only with no copier set do the database files themselves go in.
void Report::AddDatabase(Packing& packing, const std::string& databaseFilePathName, const std::string& tmpDir) const
{
    if (databaseFilePathName.empty())
    {
        return;
    }
    // The copy bears the database's own file name, so tmpDir must be a different folder: the
    // removal below would otherwise delete the live database.
    const std::string copy = Utils::PathCombine(tmpDir, FileName(databaseFilePathName));
    // Clears what an earlier packing may have left, so a file found there afterwards comes from
    // this copy.
    static_cast<void>(Files::Remove(copy));
    bool copied = false;
    if (Files::IsFile(databaseFilePathName))
    {
        copied = Copier() && Copier()(databaseFilePathName, copy);
    }
    if (copied && Files::IsFile(copy))
    {
        packing.Add(copy, FileName(databaseFilePathName));
    }
    else if (Files::IsFile(databaseFilePathName) && Copier())
    {
        Logger.Warning("Database is corrupted?");
        AddCopyOfLiveFiles(packing, databaseFilePathName, copy);
    }
    else if (Files::IsFile(databaseFilePathName))
    {
        Logger.Warning("Database is corrupted?");
        if (packing.Add(databaseFilePathName, FileName(databaseFilePathName)))
        {
            // SQLite keeps recent commits in the "-wal" file until they are moved into the main
            // one, so the main file alone could lack the newest data.
            for (const char* companion : {"-shm", "-wal"})
            {
                if (Files::IsFile(databaseFilePathName + companion))
                {
                    packing.Add(databaseFilePathName + companion, FileName(databaseFilePathName) + companion);
                }
            }
        }
    }
    static_cast<void>(Files::Remove(copy));
}

void Report::AddCopyOfLiveFiles(Packing& packing, const std::string& databaseFilePathName,
                                const std::string& copy) const
{
    // The copier keeps the secrets out of what leaves the device, so the live files never go in as they stand: they
    // are set aside as they are, and the copy is made from those, which no one else holds.
    const std::string aside = copy + ".live";
    // One failed copy gives up the whole attempt: a main file without its "-wal" could be out of
    // date or inconsistent.
    bool copied = static_cast<bool>(Files::Copy(databaseFilePathName, aside));
    for (const char* companion : {"-wal", "-shm"})
    {
        if (copied && Files::IsFile(databaseFilePathName + companion))
        {
            // The suffix goes after the new name, giving "game.db.live-wal" beside "game.db.live",
            // which is where SQLite looks for it.
            copied = static_cast<bool>(Files::Copy(databaseFilePathName + companion, aside + companion));
        }
    }
    // The copier is called without a check that one is set; AddDatabase comes here only when it
    // is.
    if (copied && Copier()(aside, copy) && Files::IsFile(copy))
    {
        packing.Add(copy, FileName(databaseFilePathName));
    }
    else
    {
        Logger.Error("The database can't be packed without its secrets, and stays out of the report");
    }
    // The empty suffix stands for the set-aside main file. This runs after success and failure
    // alike; the copy itself is removed by AddDatabase.
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        static_cast<void>(Files::Remove(aside + suffix));
    }
}

// Adds nothing when the caller's list has already brought the queue. Exceptions end here, so a
// queue that can't be read costs the report only that one file.
void Report::AddPaymentQueue(Packing& packing) const
{
    try
    {
        const std::string payments = Utils::PathCombine(persistentDataDir, PaymentQueueName);
        if (Files::IsFile(payments))
        {
            packing.Add(payments, PaymentQueueName);
        }
    }
    catch (const std::exception& failure)
    {
        Logger.ErrorFormat("Can't backup payment validation file. Exception: {0}", failure.what());
    }
}

void Report::AddLogs(Packing& packing) const
{
    // The writer has paused; what it had under way reaches the file meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The current log is plain text and goes in compressed; the packed ones are zip files already
    // and go in stored.
    const std::string current = LogWriter::LogFilePathName();
    if (!current.empty() && Files::IsFile(current))
    {
        packing.Add(current, FileName(current));
    }
    packing.Stored(true);
    for (const auto& file : Files::ListFiles(LogWriter::LogFileFolder()))
    {
        const std::string name = file.filename().string();
        // Files that are no packed logs are skipped, while a refused archive ends the loop, again
        // by break so that the compression level is restored.
        if (IsPackedLog(name) && !packing.Add(file.string(), name))
        {
            break;
        }
    }
    packing.Stored(false);
}

// Uploads.

ReportUtils::ReportUtils(std::string databaseFilePathName, std::string persistentDataDir, std::string tmpDir,
                         std::shared_ptr<ILogWriter> logWriter)
    : databaseFilePathName(std::move(databaseFilePathName)), persistentDataDir(std::move(persistentDataDir)),
      tmpDir(std::move(tmpDir)), logWriter(std::move(logWriter))
{
}

// A bare name, which callers join to the persistent folder. There is one marker per type, so a
// newer report of a type takes over the marker of the older.
std::string ReportUtils::GetReportFilePathName(ReportType reportType)
{
    return "report_" + ReportTypeName(reportType) + ".txt";
}

void ReportUtils::Abort()
{
    const std::lock_guard lock(flight->mutex);
    // Stays set for good: from then on Transfer returns nothing instead of starting a request.
    flight->aborted = true;
    if (flight->transfer != nullptr)
    {
        flight->transfer->Abort();
    }
}

// Gives no value only when aborted before it starts. A transfer that fails or is cut short still
// returns its response, which the caller has to examine.
std::optional<HttpResponse> ReportUtils::Transfer(HttpRequest request)
{
    std::unique_ptr<HttpTransfer> transfer;
    {
        const std::lock_guard lock(flight->mutex);
        if (flight->aborted)
        {
            return std::nullopt;
        }
        transfer = std::make_unique<HttpTransfer>(std::move(request));
        // Published under the same lock as the check of the flag, so an abort can't fall between
        // the two and go unnoticed.
        flight->transfer = transfer.get();
    }
    // Waits without the lock, which Abort needs in order to reach the running transfer.
    HttpResponse response = transfer->Response();
    const std::lock_guard lock(flight->mutex);
    // Cleared under the lock before the transfer is destroyed on return, so Abort can't use a
    // pointer to a dead one.
    flight->transfer = nullptr;
    return response;
}

// Blocks until the upload has ended and calls onComplete once, on the caller's thread. With no
// marker, or one that names no existing archive, it reports false.
void ReportUtils::TrySendReport(ReportType reportType, const IReportingUrlBuilder& urlBuilder,
                                const OnResult& onComplete)
{
    const std::string marker = Utils::PathCombine(persistentDataDir, GetReportFilePathName(reportType));
    if (Files::IsFile(marker))
    {
        const Result<std::string> text = Files::ReadText(marker);
        // SendReport writes the path after a byte order mark, which has to come off before the
        // rest can be used as a path.
        const std::string path = text ? std::string(Utf8::SkipByteOrderMark(*text)) : std::string();
        if (!path.empty() && Files::IsFile(path))
        {
            bool sent = false;
            Report::CreateFromFile(path, reportType, logWriter, [&](const std::shared_ptr<Report>& report) {
                sent = SendReport(report, urlBuilder.GetUrl(reportType), marker);
            });
            onComplete(sent);
            return;
        }
        // The marker leads nowhere, so it is dropped. The text goes along unstripped, as
        // ForgetMarker compares all of it, byte order mark included.
        ForgetMarker(marker, text ? *text : std::string());
    }
    onComplete(false);
}

void ReportUtils::CreateAndSendReportAsync(ReportType reportType,
                                           std::shared_ptr<const IReportingUrlBuilder> urlBuilder, OnResult onComplete,
                                           std::vector<std::string> additionalFiles)
{
    const std::string marker = Utils::PathCombine(persistentDataDir, GetReportFilePathName(reportType));
    Report::CreateAsync(
        reportType, logWriter, persistentDataDir, databaseFilePathName, tmpDir,
        [self = shared_from_this(), reportType, urlBuilder, onComplete, marker](const std::shared_ptr<Report>& report) {
            // A null report, from a failed packing, gives false before the address is asked for or
            // the marker touched.
            const bool sent = report && self->SendReport(report, urlBuilder->GetUrl(reportType), marker);
            if (onComplete)
            {
                onComplete(sent);
            }
        },
        std::move(additionalFiles));
}

bool ReportUtils::SendReport(const std::shared_ptr<IReport>& report, const std::string& url,
                             const std::string& reportFlagFilePathName)
{
    if (!report)
    {
        return false;
    }
    const std::string markerText = "\xEF\xBB\xBF" + report->ZipPathName();
    {
        const std::lock_guard lock(markerMutex);
        // Written before the upload, so that a run which ends halfway leaves a trace for the next.
        // A marker that can't be written is only logged: the upload may still succeed.
        if (const Result<> written = Files::WriteAtomically(reportFlagFilePathName, markerText); !written)
        {
            Logger.Warning(written.Error());
        }
    }
    if (!Send(*report, url))
    {
        return false;
    }
    // The archive goes before the marker. If the run ends between the two, the next one finds a
    // marker without an archive and drops it; the other order would leave an archive that no
    // marker names.
    if (const Result<> removed = Files::Remove(report->ZipPathName()); !removed)
    {
        Logger.Warning(removed.Error());
    }
    ForgetMarker(reportFlagFilePathName, markerText);
    return true;
}

void ReportUtils::ForgetMarker(const std::string& marker, const std::string& text)
{
    // The upload of an earlier run's report goes on beside a new report of its type, which points the marker at its
    // own archive: the marker is that one's, to be kept until it has been sent.
    const std::lock_guard lock(markerMutex);
    // If the marker now names archive B while text names A, it is kept for B. A marker that can't
    // be read goes on to the removal, whose failure is only logged.
    if (const Result<std::string> current = Files::ReadText(marker); current && *current != text)
    {
        return;
    }
    if (const Result<> removed = Files::Remove(marker); !removed)
    {
        Logger.Warning(removed.Error());
    }
}

std::optional<std::string> ReportUtils::UploadAddress(const std::string& answer, const std::string& url) const
{
    const Result<Json> json = ParseJson(answer);
    if (!json || !json->is_object())
    {
        Logger.Error("Can't parse 'url' param from response string '" + answer + "'!");
        return std::nullopt;
    }
    // Looked at before "url", so an answer that carries both counts as an error.
    if (const auto error = json->find("error"); error != json->end() && error->is_string())
    {
        Logger.Error("Server error: " + error->get<std::string>());
        return std::nullopt;
    }
    const auto target = json->find("url");
    if (target == json->end() || !target->is_string())
    {
        Logger.Error("Can't parse 'url' param from response string '" + answer + "'!");
        return std::nullopt;
    }
    std::string uploadUrl = target->get<std::string>();
    // The player's database and logs go only to a secure address or back to the service that was asked.
    if (!Strings::ToLower(uploadUrl).starts_with("https://") && Origin(uploadUrl) != Origin(url))
    {
        // Names only the origin, leaving the path and query of the refused address out of the log.
        Logger.Error("Refused to upload the report to '" + Origin(uploadUrl) + "'");
        return std::nullopt;
    }
    return uploadUrl;
}

// Works in two requests: the first asks the service at url where to upload, the second puts the
// archive there. Each false leaves the archive in place, and SendReport then keeps the marker too.
bool ReportUtils::Send(const IReport& report, const std::string& url)
{
    // SendReport has written the marker by now, so a later run that has an address can still send
    // this archive.
    if (url.empty())
    {
        Logger.Info("No report service is set: the report stays for a later run");
        return false;
    }
    if (!Files::IsFile(report.ZipPathName()))
    {
        Logger.Error("Can't find report file at given path '" + report.ZipPathName() + "'!");
        return false;
    }
    try
    {
        const std::optional<HttpResponse> answer =
            Transfer(HttpRequest{.url = url, .timeout = 60, .maxBodyBytes = LongestAnswerBytes});
        // Empty after an abort, which is no failure worth a message.
        if (!answer)
        {
            return false;
        }
        if (!answer->Succeeded())
        {
            Logger.Warning("Can't complete get request: Exception: " +
                           (answer->error.empty() ? std::string("no answer") : answer->error));
            return false;
        }
        const std::optional<std::string> uploadUrl = UploadAddress(answer->body, url);
        if (!uploadUrl)
        {
            return false;
        }
        // Reads the whole archive into memory, and only once there is an address to send it to.
        const Result<std::string> bytes = Files::ReadText(report.ZipPathName());
        if (!bytes)
        {
            Logger.Error(bytes.Error());
            return false;
        }
        const std::optional<HttpResponse> put = Transfer(HttpRequest{.url = *uploadUrl,
                                                                     .method = "PUT",
                                                                     .headers = {{"Content-Type", "application/zip"}},
                                                                     .body = *bytes,
                                                                     .timeout = 300,
                                                                     .maxBodyBytes = LongestAnswerBytes});
        if (!put)
        {
            return false;
        }
        // The status comes once the server has the archive: a success whose answer then broke off or ran long took
        // the report all the same, which the next try would only send again as another one.
        const bool taken = put->status >= 200 && put->status < 300;
        // A 204 whose answer broke off has taken true and goes on as a success, though Succeeded()
        // may be false.
        if (!taken && !put->Succeeded())
        {
            Logger.WarningFormat("Can't complete post request: Exception: {0}",
                                 put->error.empty() ? std::string("no answer") : put->error);
            return false;
        }
        // A redirect that was not followed, to another server that the archive must not reach unasked, took
        // nothing: the report waits for the next try.
        if (!taken)
        {
            // Reached when the request itself succeeded but its status lies outside 200 to 299.
            Logger.WarningFormat("Can't complete post request: Exception: HTTP {0}", put->status);
            return false;
        }
        if (put->status == 200)
        {
            Logger.Info("Report was successfully uploaded");
        }
        else
        {
            // Still a success: a 204 logs "Send report result: NoContent" and returns true, so the
            // archive and its marker are removed.
            Logger.WarningFormat("Send report result: {0}", SuccessStatusName(put->status));
        }
        return true;
    }
    catch (const std::exception& failure)
    {
        // An exception counts as a failed upload, so the report is kept for another try, and
        // nothing thrown as a std::exception here reaches the worker or the pending thread.
        Logger.Error(failure);
        return false;
    }
}

} // namespace OrvelEngine::Analytics::Reporting
