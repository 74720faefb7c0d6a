#pragma once

#include "engine/core/logger.h"
#include "platform/core/callback.h"
#include "platform/net/http.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
class ILogWriter;
}

namespace OrvelEngine::Analytics::Reporting
{

enum class ReportType
{
    Loading = 0,
    Support = 1,
    Backup = 2,
};

/// "loading", "support" or "backup", as file names and addresses spell the type.
std::string ReportTypeName(ReportType type);

class IReport
{
public:
    virtual ~IReport() = default;
    virtual ReportType RepType() const = 0;
    virtual const std::string& ZipPathName() const = 0;
};

/// One ZIP archive of what a developer needs to understand a player's problem: the caller's files, the backups, a
/// fresh copy of the database, the payment queue with its receipts masked, and the current and packed logs. The
/// settings, which hold the service tokens and the content signing values, never go in. Each entry name goes in
/// once. Packed on a worker, one report at a time in the process; a new archive of a type replaces the one of that
/// type still waiting in the cache.
class Report final : public IReport
{
public:
    Report(ReportType repType, std::shared_ptr<ILogWriter> logWriter, std::string persistentDataDir);

    ReportType RepType() const override { return repType; }
    const std::string& ZipPathName() const override { return zipPathName; }

    using OnComplete = std::function<void(std::shared_ptr<Report>)>;
    /// `onComplete` runs on the worker, with the report or with null when packing failed.
    static void CreateAsync(ReportType repType, std::shared_ptr<ILogWriter> logWriter, std::string persistentDataDir,
                            std::string databaseFilePathName, std::string tmpDir, OnComplete onComplete,
                            std::vector<std::string> additionalFiles);
    /// A report for an archive that exists; `onComplete` at once, with null for an empty path or a missing file.
    static void CreateFromFile(const std::string& reportFilePathName, ReportType repType,
                               std::shared_ptr<ILogWriter> logWriter, const OnComplete& onComplete);

    /// Makes a consistent copy of a live database; installed by start-up, which knows the database. Without one the
    /// live file goes in with its companions; with one, only what it copies goes in.
    using DatabaseCopier = std::function<bool(const std::string& from, const std::string& to)>;
    static void SetDatabaseCopier(DatabaseCopier copier);

    /// Packs on the calling thread. False when the archive could not be made.
    bool Pack(const std::string& databaseFilePathName, const std::string& tmpDir,
              const std::vector<std::string>& additionalFiles);

private:
    class Packing;

    void AddBackups(Packing& packing) const;
    void AddDatabase(Packing& packing, const std::string& databaseFilePathName, const std::string& tmpDir) const;
    /// When the copier could not copy the live database: a copy made through it from a plain copy of the files.
    void AddCopyOfLiveFiles(Packing& packing, const std::string& databaseFilePathName, const std::string& copy) const;
    void AddPaymentQueue(Packing& packing) const;
    /// The current log and the packed ones, while the writer is paused.
    void AddLogs(Packing& packing) const;

    std::shared_ptr<ILogWriter> logWriter;
    const ConsoleLogger Logger{"Report"};
    ReportType repType;
    std::string persistentDataDir;
    std::string zipPathName;
};

/// Where the report service is for each type of report.
class IReportingUrlBuilder
{
public:
    virtual ~IReportingUrlBuilder() = default;
    virtual std::string GetUrl(ReportType reportType) const = 0;
};

/// Asks the report service for an upload address and uploads there, keeping a marker file so that a report whose upload
/// failed is sent by the next process. Uploads block on the network, so they run off the main thread; `Abort` ends the
/// one in flight from any thread.
class ReportUtils : public std::enable_shared_from_this<ReportUtils>
{
public:
    ReportUtils(std::string databaseFilePathName, std::string persistentDataDir, std::string tmpDir,
                std::shared_ptr<ILogWriter> logWriter);

    using OnResult = std::function<void(bool)>;
    void TrySendReport(ReportType reportType, const IReportingUrlBuilder& urlBuilder, const OnResult& onComplete);
    /// `urlBuilder` must outlive the packing.
    void CreateAndSendReportAsync(ReportType reportType, std::shared_ptr<const IReportingUrlBuilder> urlBuilder,
                                  OnResult onComplete, std::vector<std::string> additionalFiles);
    bool SendReport(const std::shared_ptr<IReport>& report, const std::string& url,
                    const std::string& reportFlagFilePathName);
    bool Send(const IReport& report, const std::string& url);
    /// The upload address in the report service's answer to `url`; none, after an error line, for an answer that
    /// names none, names an error, or points elsewhere without TLS.
    std::optional<std::string> UploadAddress(const std::string& answer, const std::string& url) const;
    static std::string GetReportFilePathName(ReportType reportType);

    /// Ends the upload in flight, and every later one at once.
    void Abort();

private:
    /// Deletes the marker when it still holds `text`, the archive's path that a sender read or wrote there.
    void ForgetMarker(const std::string& marker, const std::string& text);
    /// Blocks; null once aborted.
    std::optional<Platform::HttpResponse> Transfer(Platform::HttpRequest request);

    std::string databaseFilePathName;
    std::string persistentDataDir;
    std::string tmpDir;
    std::shared_ptr<ILogWriter> logWriter;
    const ConsoleLogger Logger{"ReportUtils"};
    /// The pending upload's thread and a new report's worker both write and delete a type's marker.
    std::mutex markerMutex;
    struct Flight
    {
        std::mutex mutex;
        Platform::HttpTransfer* transfer = nullptr;
        bool aborted = false;
    };
    std::shared_ptr<Flight> flight = std::make_shared<Flight>();
};

} // namespace OrvelEngine::Analytics::Reporting
