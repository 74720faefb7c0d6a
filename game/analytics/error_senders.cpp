#include "game/analytics/error_senders.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/orvel_time.h"
#include "engine/diagnostics/logs/log_message_handler.h"
#include "game/data/services_initializator.h"
#include "game/economy/game_analytics.h"
#include "platform/json/json_mapper.h"
#include "platform/routines/workers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <array>
#include <charconv>
#include <cstring>

namespace Game
{

using OrvelEngine::Analytics::AnalyticsEvent;

namespace
{

bool IsReported(LogType type)
{
    return type == LogType::Error || type == LogType::Exception;
}

std::string WithStack(std::string_view text, std::string_view stack)
{
    std::string joined;
    joined.reserve(text.size() + 1 + stack.size());
    joined += text;
    if (!stack.empty())
    {
        joined += '\n';
        joined += stack;
    }
    return joined;
}

} // namespace

// The crash-reporting SDK's sender.

ErrorSender::ErrorSender(std::shared_ptr<ICrashReportsSdk> crashSdk) : sdk(std::move(crashSdk))
{
    RoutineStarter::StartRoutine(Initialize());
}

ErrorSender::~ErrorSender()
{
    Detach();
}

Routine<> ErrorSender::Initialize()
{
    auto* initializator = Container::TryGet<IFirebaseServicesInitializator>();
    if (initializator == nullptr || !co_await initializator->IsInitialized())
    {
        Logger.Warning("Not initialized.");
        co_return;
    }
    initialized = sdk->IsCollectionEnabled();
    if (!initialized)
    {
        co_return;
    }
    if (auto* playerId = Container::TryGet<IPlayerIdHolder>())
    {
        sdk->SetUserId(playerId->Id());
    }
    listener = Console::AddListener([this](const LogEntry& entry) { OnLog(entry); });
    if (auto* root = Container::TryGet<IAppMain>())
    {
        root->OnDestroyEvent.AddListener(this, &ErrorSender::Detach);
    }
    Logger.Info("Initialized.");
}

void ErrorSender::Detach()
{
    if (listener)
    {
        // Returns once no logging thread is inside the handler.
        Console::RemoveListener(*std::exchange(listener, std::nullopt));
    }
}

void ErrorSender::OnLog(const LogEntry& entry)
{
    if (!IsReported(entry.type) || !enableLogError.exchange(false))
    {
        return;
    }
    try
    {
        // The line that reports costs its caller no more than a place in the main thread's queue: the SDK's line and
        // the event are made there, in the order of the lines.
        Workers::PostToMainThread([sender = self, text = WithStack(entry.message, entry.stack)] {
            if (!sender)
            {
                return;
            }
            // Lines that the report itself makes, such as a provider failing on the event, are not reported again.
            const bool guarded = sender->enableLogError.exchange(false);
            try
            {
                sender->sdk->Log(text);
                if (auto* analytics = Container::TryGet<Analytics::IGameAnalyticsManager>())
                {
                    analytics->Send(AnalyticsEvent("app_error")
                                        .AddAttribute("entity_source", Utf8::Utf16Prefix(text, EventTextLength)));
                }
            }
            catch (const std::exception&)
            {
                // A report that fails must not fail the frame that makes it.
            }
            if (guarded)
            {
                sender->enableLogError = true;
            }
        });
    }
    catch (const std::exception&)
    {
        // A report that fails must not fail the line that it reports.
    }
    enableLogError = true;
}

void ErrorSender::Log(const std::string& message)
{
    if (!initialized)
    {
        return;
    }
    if (std::this_thread::get_id() == mainThreadId)
    {
        sdk->Log(message);
        return;
    }
    Workers::PostToMainThread([sender = self, message] {
        if (sender)
        {
            sender->sdk->Log(message);
        }
    });
}

void ErrorSender::LogException(const std::exception& exception)
{
    if (!initialized)
    {
        return;
    }
    std::string text = SimpleClassName(typeid(exception)) + ": " + exception.what();
    if (std::this_thread::get_id() == mainThreadId)
    {
        sdk->LogException(text);
        return;
    }
    Workers::PostToMainThread([sender = self, text] {
        if (sender)
        {
            sender->sdk->LogException(text);
        }
    });
}

void ErrorSender::SetCustomKey(const std::string& key, const std::string& value)
{
    if (initialized)
    {
        sdk->SetCustomKey(key, value);
    }
}

// The remote error log.

namespace Analytics
{

using namespace OrvelEngine::Services;

FireStoreErrorSender::ErrorRequest::ErrorRequest(std::string userId, std::string message, std::uint64_t version)
    : Request(RequestHttpMethod::Put, "/addError", Models::AnswerBytes::Small), UserId(std::move(userId)),
      Message(std::move(message)), Version(version)
{
}

void FireStoreErrorSender::ErrorRequest::MapJson(JsonMapper& json)
{
    json.Member("uid", UserId).Member("msg", Message).Member("v", Version);
}

FireStoreErrorSender::FireStoreErrorSender(std::string baseUrl, IAppMain& appMain, IPlayerIdHolder& playerIdHolder)
    : RequestSenderAbstract(std::move(baseUrl), LoggerName), root(&appMain)
{
    state->owner = this;
    state->playerId = playerIdHolder.Id();
    const std::string versionText = appMain.Version();
    state->version = GetVersion(versionText);
    if (state->version == 0)
    {
        Logger().Error("Can't parse version \"" + versionText + "\"");
        disabled = true;
        return;
    }
    if (AppGlobal::IsSandbox())
    {
        return;
    }
    // The handler holds the shared state, since a call that has begun on another thread may outlast the removal.
    logHandler = [shared = state](const LogMessage& message) { shared->OnLogMessage(message); };
    LogMessageHandler::LogMessageReceivedThreaded().AddListener(logHandler);
    appMain.OnDestroyEvent.AddListener(this, &FireStoreErrorSender::Detach);
    listening = true;
}

FireStoreErrorSender::~FireStoreErrorSender()
{
    Detach();
}

void FireStoreErrorSender::Detach()
{
    if (std::exchange(listening, false))
    {
        LogMessageHandler::LogMessageReceivedThreaded().RemoveListener(logHandler);
        if (IAppMain* appMain = root)
        {
            appMain->OnDestroyEvent.RemoveListener(this, &FireStoreErrorSender::Detach, true);
        }
    }
}

std::uint64_t FireStoreErrorSender::GetVersion(std::string_view version)
{
    const std::vector<std::string> parts = Strings::Split(version, '.');
    if (version.empty() || parts.size() > 4)
    {
        return 0;
    }
    std::uint64_t number = 0;
    constexpr std::uint64_t Weights[] = {1'000'000, 1'000, 1, 0};
    for (std::size_t index = 0; index < parts.size(); ++index)
    {
        std::string_view part = Strings::Trim(parts[index]);
        if (!part.empty() && part.front() == '+')
        {
            part.remove_prefix(1);
        }
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
        {
            return 0;
        }
        number += value * Weights[index];
    }
    return number;
}

std::uint32_t FireStoreErrorSender::Djb2Hash(std::string_view text)
{
    // Eight steps of h = h * 33 + c are h * 33^8 plus each c times its power of 33: the products do not wait for one
    // another, so a line and its stack, thousands of characters, cost their caller little.
    static constexpr std::array<std::uint32_t, 9> Powers = [] {
        std::array<std::uint32_t, 9> powers{1};
        for (std::size_t power = 1; power < powers.size(); ++power)
        {
            powers[power] = powers[power - 1] * 33;
        }
        return powers;
    }();
    std::uint32_t hash = 5381;
    // An ASCII character is one unit of its own value; the walk by units takes over at the first other byte.
    std::size_t ascii = 0;
    for (; ascii + 8 <= text.size(); ascii += 8)
    {
        std::uint64_t block = 0;
        std::memcpy(&block, text.data() + ascii, sizeof block);
        if ((block & 0x8080'8080'8080'8080U) != 0)
        {
            break;
        }
        std::uint32_t sum = 0;
        for (std::size_t index = 0; index < 8; ++index)
        {
            sum += static_cast<std::uint32_t>(static_cast<unsigned char>(text[ascii + index])) * Powers[7 - index];
        }
        hash = hash * Powers[8] + sum;
    }
    for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii)
    {
        hash = hash * 33 + static_cast<unsigned char>(text[ascii]);
    }
    Utf8::ForEachUtf16Unit(text.substr(ascii), [&hash](char16_t unit) { hash = hash * 33 + (unit & 0xffU); });
    return hash;
}

void FireStoreErrorSender::OnLogMessage(const LogMessage& message)
{
    state->OnLogMessage(message);
}

void FireStoreErrorSender::State::OnLogMessage(const LogMessage& message)
{
    if (!IsReported(message.type) || disableLogError.exchange(true))
    {
        return;
    }
    try
    {
        // Lines of this sender, and those that the request layer logs for its requests under the same name, would
        // make records of their own, and error answers whose text varies would then loop without end.
        const bool own =
            message.text.starts_with(LoggerName) && message.text.substr(std::strlen(LoggerName)).starts_with(":");
        if (!own)
        {
            if (std::optional<ErrorRequest> request = TryCreateRequest(WithStack(message.text, message.stack)))
            {
                {
                    const std::lock_guard lock(mutex);
                    requests.push_back(std::move(*request));
                }
                if (message.isMainThread && Workers::IsMainThread())
                {
                    if (FireStoreErrorSender* sender = owner)
                    {
                        sender->TryStartRequestSending();
                    }
                }
                else
                {
                    Workers::PostToMainThread([sender = owner] {
                        if (sender)
                        {
                            sender->TryStartRequestSending();
                        }
                    });
                }
            }
        }
    }
    catch (const std::exception&)
    {
        // A record that cannot be made must not fail the line that it reports.
    }
    disableLogError = false;
}

std::optional<FireStoreErrorSender::ErrorRequest> FireStoreErrorSender::State::TryCreateRequest(const std::string& text)
{
    const std::int64_t now = Utils::UtcUnixTimeAsLong();
    const std::uint32_t hash = Djb2Hash(text);
    const std::lock_guard lock(mutex);
    if (eventsHash.contains(hash))
    {
        lastEventTime = now;
        return std::nullopt;
    }
    if (lastEventTime > 0 && now - lastEventTime > HashResetTime)
    {
        eventsHash.clear();
    }
    if (requests.size() >= MaxQueuedRecords)
    {
        lastEventTime = now;
        return std::nullopt;
    }
    eventsHash.insert(hash);
    lastEventTime = now;
    return ErrorRequest(playerId, text, version);
}

void FireStoreErrorSender::TryStartRequestSending()
{
    if (disabled || sendRequestProcess)
    {
        return;
    }
    sendRequestProcess = true;
    RoutineStarter::StartRoutine(SendRequests());
}

Routine<> FireStoreErrorSender::SendRequests()
{
    while (true)
    {
        std::optional<ErrorRequest> next;
        {
            const std::lock_guard lock(state->mutex);
            if (!state->requests.empty())
            {
                next = std::move(state->requests.front());
                state->requests.pop_front();
            }
        }
        if (!next)
        {
            break;
        }
        // The answer is not read: an error body is logged by HandleRequestErrorModel, and no record is sent twice.
        try
        {
            co_await PerformRequest<Models::Response>(std::move(*next), nullptr);
        }
        catch (const std::exception& failure)
        {
            Logger().Error(failure);
        }
    }
    sendRequestProcess = false;
}

Routine<bool> FireStoreErrorSender::GenerateNewSession()
{
    co_return false;
}

void FireStoreErrorSender::HandleRequestErrorModel(const HttpResponse&, const Auth::Models::ErrorModel& error,
                                                   Models::Response&)
{
    Logger().Error(!error.Error.empty()     ? OrvelEngine::Net::AnswerForLog(error.Error)
                   : !error.Message.empty() ? OrvelEngine::Net::AnswerForLog(error.Message)
                                            : "Unknown Error");
}

} // namespace Analytics
} // namespace Game
