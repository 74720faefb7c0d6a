#pragma once

#include "engine/core/logger.h"
#include "engine/online/auth_models.h"
#include "engine/online/request_sender_abstract.h"
#include "platform/core/callback.h"
#include "platform/core/console.h"
#include "platform/services/crash_reports_sdk.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

namespace OrvelEngine
{
class IAppMain;
class IPlayerIdHolder;
struct LogMessage;
} // namespace OrvelEngine

namespace Game
{

/// The crash-reporting SDK's log, exception and custom keys, for any code that has something to add to a report.
class IErrorSender : public virtual Object
{
public:
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

/// Reports every error and exception line to the crash-reporting SDK, and as the analytics event "app_error" with the
/// start of its text. Inactive until the SDK is ready and collects.
class ErrorSender final : public IErrorSender
{
public:
    /// The longest "entity_source" of "app_error", in UTF-16 units.
    static constexpr std::size_t EventTextLength = 100;

    explicit ErrorSender(std::shared_ptr<ICrashReportsSdk> sdk = SharedCrashReportsSdk());
    ~ErrorSender() override;

    void Log(const std::string& message) override;
    void LogException(const std::exception& exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;

    bool Initialized() const { return initialized; }

private:
    Routine<> Initialize();
    void OnLog(const LogEntry& entry);
    void Detach();

    const ConsoleLogger Logger{"ErrSender"};
    std::shared_ptr<ICrashReportsSdk> sdk;
    std::atomic<bool> initialized = false;
    std::atomic<bool> enableLogError = true;
    const std::thread::id mainThreadId = std::this_thread::get_id();
    std::optional<Console::ListenerId> listener;
    /// Made here, because other threads may copy a handle but not make one.
    const Ref<ErrorSender> self = this;
};

namespace Analytics
{

/// The remote error log: each distinct error or exception line becomes one record, sent with PUT to "/addError" of the
/// error-log service. A text is sent once and then held back until ten quiet seconds have passed. Off in sandbox mode,
/// and where the version cannot be read as a number.
class FireStoreErrorSender final
    : public OrvelEngine::Services::RequestSenderAbstract<OrvelEngine::Services::Auth::Models::ErrorModel>
{
public:
    static constexpr const char* LoggerName = "FireStoreErrorSender";
    static constexpr std::int64_t HashResetTime = 10;
    /// Records waiting for their upload. A flood of distinct lines, faster than the service takes them or while it
    /// does not answer, makes no more: the later texts are not held back, and are recorded when they come again.
    static constexpr std::size_t MaxQueuedRecords = 64;

    /// The body of one record.
    class ErrorRequest final : public OrvelEngine::Services::Models::Request
    {
    public:
        ErrorRequest(std::string userId, std::string message, std::uint64_t version);

        std::string UserId;
        std::string Message;
        std::uint64_t Version = 0;

        void MapJson(JsonMapper& json) override;
    };

    /// `baseUrl` is the error-log service's address.
    FireStoreErrorSender(std::string baseUrl, OrvelEngine::IAppMain& root,
                         OrvelEngine::IPlayerIdHolder& playerIdHolder);
    ~FireStoreErrorSender() override;

    std::optional<std::string> AuthToken() const override { return std::nullopt; }

    /// "1.2.3" gives 1002003; a fourth part adds nothing; anything else gives 0.
    static std::uint64_t GetVersion(std::string_view version);
    /// djb2 over the low byte of each UTF-16 unit.
    static std::uint32_t Djb2Hash(std::string_view text);

    bool Disabled() const { return disabled; }
    bool Listening() const { return listening; }
    /// Turns one line into a record, as the log does; for tests and for lines from elsewhere.
    void OnLogMessage(const OrvelEngine::LogMessage& message);

protected:
    /// This service has no sessions: a 401 is not retried.
    Routine<bool> GenerateNewSession() override;
    void HandleRequestErrorModel(const HttpResponse& answer,
                                 const OrvelEngine::Services::Auth::Models::ErrorModel& error,
                                 OrvelEngine::Services::Models::Response& response) override;

private:
    /// What the logging threads share with the main thread's upload pass; one lock guards the hash set, the time and
    /// the queue.
    struct State
    {
        std::string playerId;
        std::uint64_t version = 0;
        std::mutex mutex;
        std::unordered_set<std::uint32_t> eventsHash;
        std::int64_t lastEventTime = 0;
        std::deque<ErrorRequest> requests;
        std::atomic<bool> disableLogError = false;
        Ref<FireStoreErrorSender> owner;

        std::optional<ErrorRequest> TryCreateRequest(const std::string& text);
        void OnLogMessage(const OrvelEngine::LogMessage& message);
    };

    void TryStartRequestSending();
    Routine<> SendRequests();
    void Detach();

    const std::shared_ptr<State> state = std::make_shared<State>();
    Callback<void(const OrvelEngine::LogMessage&)> logHandler;
    bool disabled = false;
    bool listening = false;
    bool sendRequestProcess = false;
    Ref<OrvelEngine::IAppMain> root;
};

} // namespace Analytics
} // namespace Game
