/*
 * Gives playtest scripts one interface to the local services, wherever those run. One
 * implementation calls the service object directly; the other posts JSON to a control route and
 * reads the answer from the reply. The two factories at the end choose between them, and the one
 * for a client file hands out a control only after a first request has succeeded. After that, a
 * lost connection or an unexpected status reaches the script as a thrown error.
 */
#include "tools/playtest/services_control.h"

#include "platform/os/files.h"
#include "platform/types/value.h"

#include <httplib.h>

namespace Tools
{

namespace
{

// Forwards to a service object that it does not own, so that object must outlive it. The published
// path is its own copy.
class InProcess final : public ServicesControl
{
public:
    InProcess(Services::LocalServices& services, std::filesystem::path published)
        : services(services), published(std::move(published))
    {
    }

    std::string BaseUrl() const override { return services.BaseUrl(); }
    bool Arm(const std::string& spec, std::string& error) override { return services.Switches().Arm(spec, &error); }
    void Clear() override { services.Switches().Clear(); }
    void MoveClock(std::chrono::milliseconds by) override { services.MoveClock(by); }
    void SetContentSigning(const Services::ContentSigning& signing) override { services.SetContentSigning(signing); }
    std::int64_t NowMs() override { return services.NowMs(); }
    std::filesystem::path StoreFolder() override { return services.StoreFolder(); }
    std::optional<std::filesystem::path> Published() override
    {
        // A relative path is resolved against the working directory at the time of the call.
        return published.empty() ? std::nullopt : std::optional(std::filesystem::absolute(published));
    }
    nlohmann::json ErrorRecords() override { return services.ErrorRecords(); }
    nlohmann::json Journal() override
    {
        // Starts as an array so that an empty journal is [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const Services::JournalEntry& entry : services.Journal())
        {
            list.push_back(entry.ToJson());
        }
        return list;
    }

private:
    Services::LocalServices& services;
    std::filesystem::path published;
};

/// Each call is one request to the control route; a copy that does not answer is the script's error.
class OverControlRoute final : public ServicesControl
{
public:
    // `http` is built from the member, because the parameter `base` has already been moved from.
    OverControlRoute(std::string base, std::string controlKey)
        : base(std::move(base)), controlKey(std::move(controlKey)), http(this->base)
    {
    }

    /// The first answer, which tells whether the copy is there at all.
    std::optional<std::string> Reach()
    {
        // Unlike Send, this returns the problem as text, so that the factory can report it through
        // its `error` argument instead of throwing.
        const httplib::Result result = http.Post("/_control", Headers(), "{}", "application/json");
        if (!result)
        {
            return "The local services at " + base + " do not answer: " + httplib::to_string(result.error());
        }
        // Any status other than 200 counts as a refusal, and the reply's body goes into the
        // message.
        if (result->status != 200)
        {
            return "The local services at " + base + " refused the control key: " + result->body;
        }
        return std::nullopt;
    }

    std::string BaseUrl() const override { return base; }
    bool Arm(const std::string& spec, std::string& error) override
    {
        const httplib::Result result = Send({{"switch", spec}});
        // A 400 is the service's answer to a switch that it cannot accept, which the caller gets
        // as false with a reason. It has to be handled before Check, which would throw for it.
        if (result->status == 400)
        {
            error = nlohmann::json::parse(result->body, nullptr, false).value("message", result->body);
            return false;
        }
        Check(result);
        return true;
    }
    void Clear() override { Ask({{"clear", true}}); }
    void MoveClock(std::chrono::milliseconds by) override
    {
        // The clock moves through the same switch text that Arm sends: five seconds become
        // "clock,by=5000". Ask throws on any refusal here, a 400 included.
        Ask({{"switch", "clock,by=" + std::to_string(by.count())}});
    }
    void SetContentSigning(const Services::ContentSigning& signing) override
    {
        Ask({{"signing", {{"public_key", signing.publicKeyPem}, {"key_pair_id", signing.keyPairId}}}});
    }
    // An empty object asks for the service's state without naming a change. It is spelled out
    // because a default-made json value is null and would be sent as "null". Each call is a fresh
    // round trip, so the time is not cached.
    std::int64_t NowMs() override { return Ask(nlohmann::json::object())["clock"]; }
    std::filesystem::path StoreFolder() override { return Ask(nlohmann::json::object())["store"].get<std::string>(); }
    std::optional<std::filesystem::path> Published() override
    {
        // The service reports having no content tree as an empty string, which becomes nullopt
        // here. Otherwise the path is passed on as the service wrote it.
        const std::string content = Ask(nlohmann::json::object())["content"];
        return content.empty() ? std::nullopt : std::optional<std::filesystem::path>(content);
    }
    nlohmann::json ErrorRecords() override { return Ask({{"errors", true}})["errors"]; }
    nlohmann::json Journal() override { return Ask({{"journal", true}})["journal"]; }

private:
    httplib::Headers Headers() const { return {{"X-Control-Key", controlKey}}; }

    // Throws when no HTTP reply came at all, so a returned result always holds a response and
    // callers may use -> without testing it. The status is left to them, since Arm treats 400
    // differently.
    httplib::Result Send(const nlohmann::json& body)
    {
        httplib::Result result = http.Post("/_control", Headers(), body.dump(), "application/json");
        if (!result)
        {
            throw Platform::ScriptError("The local services at " + base +
                                        " no longer answer: " + httplib::to_string(result.error()));
        }
        return result;
    }

    // Expects a result from Send, because it reads the response without testing that there is one.
    void Check(const httplib::Result& result) const
    {
        if (result->status != 200)
        {
            throw Platform::ScriptError("The local services' control route answered " + std::to_string(result->status) +
                                        ": " + result->body);
        }
    }

    // The usual path for a request: send, insist on 200, then parse the body. Callers pick the
    // field they need from the whole reply.
    nlohmann::json Ask(const nlohmann::json& body)
    {
        const httplib::Result result = Send(body);
        Check(result);
        return nlohmann::json::parse(result->body);
    }

    // Must stay declared before `http`: members are initialised in this order, and the client is
    // built from this one.
    std::string base;
    std::string controlKey;
    httplib::Client http;
};

} // namespace

std::unique_ptr<ServicesControl> ControlOf(Services::LocalServices& services, std::filesystem::path published)
{
    return std::make_unique<InProcess>(services, std::move(published));
}

std::unique_ptr<ServicesControl> ControlByClientFile(const std::filesystem::path& clientFile, std::string& error)
{
    const Platform::Result<std::string> text = Platform::Files::ReadText(clientFile);
    // An unreadable file gives null and malformed JSON gives a discarded value, without an
    // exception. Neither is an object, so the one check below covers both.
    const nlohmann::json values = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // The object test comes first because value() throws on other types. A missing key falls back
    // to null, which fails is_string just as a value of the wrong type does.
    if (!values.is_object() || !values.value("base", nlohmann::json()).is_string() ||
        !values.value("control_key", nlohmann::json()).is_string())
    {
        error = "The services' client file " + clientFile.string() + " does not hold a base address and a control key";
        return nullptr;
    }
    auto control = std::make_unique<OverControlRoute>(values["base"], values["control_key"]);
    // On failure the new control is destroyed on return, and the caller gets null with Reach's
    // text as the reason.
    if (const std::optional<std::string> problem = control->Reach())
    {
        error = *problem;
        return nullptr;
    }
    return control;
}

} // namespace Tools
