#include "tools/services/server.h"

#include <charconv>

namespace Services
{

namespace
{

constexpr std::chrono::seconds longestStall{60};

std::string_view KindName(FaultKind kind)
{
    switch (kind)
    {
    case FaultKind::Error:
        return "error";
    case FaultKind::Stall:
        return "stall";
    case FaultKind::Cut:
        return "cut";
    case FaultKind::Garbage:
        return "garbage";
    case FaultKind::Refuse:
        return "refuse";
    case FaultKind::Reply:
        return "reply";
    case FaultKind::Slow:
        return "slow";
    case FaultKind::Pad:
        return "pad";
    case FaultKind::Flip:
        return "flip";
    case FaultKind::NoLength:
        return "nolength";
    case FaultKind::Gzip:
        return "gzip";
    case FaultKind::Zip:
        return "zip";
    case FaultKind::Damaged:
        return "damaged";
    case FaultKind::Forced:
        return "forced";
    case FaultKind::Policy:
        return "policy";
    case FaultKind::Catalogue:
        return "catalogue";
    case FaultKind::Verdict:
        return "verdict";
    }
    return "error";
}

std::optional<std::int64_t> Number(std::string_view text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string Fault::Describe() const
{
    std::string text(KindName(kind));
    if (!method.empty())
    {
        text += ",method=" + method;
    }
    if (path != "/")
    {
        text += ",path=" + path;
    }
    if (kind == FaultKind::Error)
    {
        text += ",status=" + std::to_string(status);
        if (!errorBody)
        {
            text += ",body=no";
        }
        else if (varyingBody)
        {
            text += ",body=varying";
        }
    }
    if (kind == FaultKind::Reply)
    {
        text += ",status=" + std::to_string(status);
        text += reply == ReplyBody::Error ? ",body=error" : (reply == ReplyBody::Empty ? ",body=empty" : ",body=none");
    }
    if (kind == FaultKind::Stall)
    {
        text += ",seconds=" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(stall).count());
    }
    if (kind == FaultKind::Slow)
    {
        text += ",ms=" + std::to_string(stall.count());
    }
    if (after >= 0)
    {
        text += ",after=" + std::to_string(after);
    }
    if ((kind == FaultKind::Garbage || kind == FaultKind::Pad) && bytes >= 0)
    {
        text += ",bytes=" + std::to_string(bytes);
    }
    if (kind == FaultKind::Forced)
    {
        text += ",version=" + this->text;
    }
    if (kind == FaultKind::Catalogue)
    {
        text += ",file=" + this->text;
    }
    if (kind == FaultKind::Verdict && hasText)
    {
        text += ",text=" + this->text;
    }
    if (kind == FaultKind::Verdict && noIapId)
    {
        text += ",iapid=no";
    }
    if (count != 1)
    {
        text += ",count=" + std::to_string(count);
    }
    return text;
}

std::optional<ParsedSwitch> ParseSwitch(std::string_view spec, std::string& error)
{
    std::vector<std::string_view> parts;
    while (true)
    {
        std::size_t comma = spec.find(',');
        parts.push_back(spec.substr(0, comma));
        if (comma == std::string_view::npos)
        {
            break;
        }
        spec = spec.substr(comma + 1);
    }
    std::string_view kind = parts[0];
    ParsedSwitch parsed;
    if (kind == "tournament")
    {
        parsed.tournament = ParseTournamentSwitch(parts, error);
        return parsed.tournament ? std::optional(parsed) : std::nullopt;
    }
    Fault fault;
    bool hasBy = false;
    if (kind == "error")
    {
        fault.kind = FaultKind::Error;
    }
    else if (kind == "stall")
    {
        fault.kind = FaultKind::Stall;
        fault.stall = longestStall;
    }
    else if (kind == "cut")
    {
        fault.kind = FaultKind::Cut;
    }
    else if (kind == "garbage")
    {
        fault.kind = FaultKind::Garbage;
    }
    else if (kind == "slow")
    {
        fault.kind = FaultKind::Slow;
        fault.stall = std::chrono::seconds(1);
    }
    else if (kind == "pad")
    {
        fault.kind = FaultKind::Pad;
    }
    else if (kind == "refuse")
    {
        fault.kind = FaultKind::Refuse;
    }
    else if (kind == "reply")
    {
        fault.kind = FaultKind::Reply;
        fault.status = 200;
    }
    else if (kind == "flip" || kind == "nolength" || kind == "gzip" || kind == "zip" || kind == "damaged" ||
             kind == "forced" || kind == "policy" || kind == "catalogue")
    {
        static const std::vector<std::pair<std::string_view, FaultKind>> contentKinds = {
            {"flip", FaultKind::Flip},     {"nolength", FaultKind::NoLength},  {"gzip", FaultKind::Gzip},
            {"zip", FaultKind::Zip},       {"damaged", FaultKind::Damaged},    {"forced", FaultKind::Forced},
            {"policy", FaultKind::Policy}, {"catalogue", FaultKind::Catalogue}};
        fault.kind = std::find_if(contentKinds.begin(), contentKinds.end(), [&](const auto& pair) {
                         return pair.first == kind;
                     })->second;
    }
    else if (kind == "verdict")
    {
        fault.kind = FaultKind::Verdict;
    }
    else if (kind == "revoke")
    {
        parsed.revoke = "";
    }
    else if (kind == "clock")
    {
        parsed.clockBy = 0;
    }
    else
    {
        error = "unknown switch '" + std::string(kind) + "'";
        return std::nullopt;
    }
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        std::string_view part = parts[i];
        std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
        {
            error = "'" + std::string(part) + "' is not KEY=VALUE";
            return std::nullopt;
        }
        std::string_view key = part.substr(0, equals);
        std::string_view value = part.substr(equals + 1);
        std::optional<std::int64_t> number = Number(value);
        bool armed = !parsed.revoke && !parsed.clockBy;
        if (armed && key == "method" && (value == "GET" || value == "PUT" || value == "POST"))
        {
            fault.method = value;
        }
        else if (armed && key == "path" && value.starts_with("/"))
        {
            fault.path = value;
        }
        else if (armed && key == "count" && number && *number >= 1 && *number <= 1000000)
        {
            fault.count = static_cast<int>(*number);
        }
        else if (fault.kind == FaultKind::Error && armed && key == "status" && number && *number >= 400 &&
                 *number <= 599)
        {
            fault.status = static_cast<int>(*number);
        }
        else if (fault.kind == FaultKind::Error && armed && key == "body" &&
                 (value == "yes" || value == "no" || value == "varying"))
        {
            fault.errorBody = value != "no";
            fault.varyingBody = value == "varying";
        }
        else if (fault.kind == FaultKind::Reply && armed && key == "status" && number && *number >= 200 &&
                 *number <= 299)
        {
            fault.status = static_cast<int>(*number);
        }
        else if (fault.kind == FaultKind::Reply && armed && key == "body" &&
                 (value == "error" || value == "empty" || value == "none"))
        {
            fault.reply = value == "error" ? ReplyBody::Error : (value == "empty" ? ReplyBody::Empty : ReplyBody::None);
        }
        else if (fault.kind == FaultKind::Stall && armed && key == "seconds" && number && *number >= 0 &&
                 *number <= longestStall.count())
        {
            fault.stall = std::chrono::seconds(*number);
        }
        else if ((fault.kind == FaultKind::Stall || fault.kind == FaultKind::Cut || fault.kind == FaultKind::Flip) &&
                 armed && key == "after" && number && *number >= 0)
        {
            fault.after = *number;
        }
        else if (fault.kind == FaultKind::Garbage && armed && key == "bytes" && number && *number >= 1 &&
                 *number <= std::int64_t{1} << 30)
        {
            fault.bytes = *number;
        }
        else if (fault.kind == FaultKind::Slow && armed && key == "ms" && number && *number >= 1 && *number <= 60000)
        {
            fault.stall = std::chrono::milliseconds(*number);
        }
        else if (fault.kind == FaultKind::Pad && armed && key == "bytes" && number && *number >= 1 &&
                 *number <= std::int64_t{64} << 20)
        {
            fault.bytes = *number;
        }
        else if (fault.kind == FaultKind::Forced && armed && key == "version" && !value.empty() && value.size() <= 64 &&
                 std::all_of(value.begin(), value.end(), [](char c) {
                     return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '!' || c == '-';
                 }))
        {
            fault.text = value;
        }
        else if (fault.kind == FaultKind::Catalogue && armed && key == "file" && !value.empty())
        {
            fault.text = value;
        }
        else if (fault.kind == FaultKind::Verdict && armed && key == "text" && value.size() <= 64 &&
                 std::all_of(value.begin(), value.end(),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        {
            fault.text = value;
            fault.hasText = true;
        }
        else if (fault.kind == FaultKind::Verdict && armed && key == "iapid" && (value == "yes" || value == "no"))
        {
            fault.noIapId = value == "no";
        }
        else if (parsed.revoke && key == "account" && !value.empty())
        {
            parsed.revoke = std::string(value);
        }
        else if (parsed.clockBy && key == "by" && number)
        {
            parsed.clockBy = *number;
            hasBy = true;
        }
        else
        {
            error = "'" + std::string(part) + "' does not fit a " + std::string(kind) + " switch";
            return std::nullopt;
        }
    }
    if (parsed.clockBy && !hasBy)
    {
        error = "clock needs by=MILLISECONDS";
        return std::nullopt;
    }
    if (fault.kind == FaultKind::Forced && fault.text.empty() && !parsed.revoke && !parsed.clockBy)
    {
        error = "forced needs version=TEXT";
        return std::nullopt;
    }
    if (fault.kind == FaultKind::Catalogue && fault.text.empty() && !parsed.revoke && !parsed.clockBy)
    {
        error = "catalogue needs file=PATH";
        return std::nullopt;
    }
    if (fault.kind == FaultKind::Pad && fault.bytes < 0 && !parsed.revoke && !parsed.clockBy)
    {
        error = "pad needs bytes=N";
        return std::nullopt;
    }
    if (!parsed.revoke && !parsed.clockBy)
    {
        parsed.fault = fault;
    }
    return parsed;
}

bool FaultBoard::Arm(std::string_view spec, std::string* error)
{
    std::string reason;
    std::optional<ParsedSwitch> parsed = ParseSwitch(spec, reason);
    if (!parsed)
    {
        if (error)
        {
            *error = reason;
        }
        return false;
    }
    if (parsed->fault)
    {
        Arm(*parsed->fault);
    }
    if (parsed->revoke)
    {
        Revoke(*parsed->revoke);
    }
    if (parsed->clockBy)
    {
        owner.MoveClock(std::chrono::milliseconds(*parsed->clockBy));
    }
    if (parsed->tournament)
    {
        ApplyTournamentSwitch(owner, *parsed->tournament);
    }
    return true;
}

void FaultBoard::Arm(const Fault& fault)
{
    Fault armed = fault;
    armed.stall = std::clamp<std::chrono::milliseconds>(armed.stall, std::chrono::milliseconds(0), longestStall);
    std::lock_guard lock(mutex);
    faults.push_back(armed);
}

void FaultBoard::Revoke(const std::string& account)
{
    Transaction transaction(owner.store);
    if (account.empty())
    {
        transaction.Prepare("DELETE FROM tokens").Run();
    }
    else
    {
        transaction.Prepare("DELETE FROM tokens WHERE account IN (SELECT id FROM accounts WHERE name = ?)")
            .Bind(1, account)
            .Run();
    }
    transaction.Commit();
}

void FaultBoard::Clear()
{
    std::lock_guard lock(mutex);
    faults.clear();
}

std::vector<Fault> FaultBoard::Armed() const
{
    std::lock_guard lock(mutex);
    return faults;
}

std::optional<Fault> FaultBoard::Take(std::initializer_list<FaultKind> kinds, const std::string& method,
                                      const std::string& path, const std::function<bool(const Fault&)>& accepts)
{
    std::lock_guard lock(mutex);
    for (auto fault = faults.begin(); fault != faults.end(); ++fault)
    {
        bool kindMatches = std::find(kinds.begin(), kinds.end(), fault->kind) != kinds.end();
        if (kindMatches && (fault->method.empty() || fault->method == method) && path.starts_with(fault->path) &&
            (!accepts || accepts(*fault)))
        {
            Fault taken = *fault;
            if (--fault->count <= 0)
            {
                faults.erase(fault);
            }
            return taken;
        }
    }
    return std::nullopt;
}

bool FaultBoard::Any(FaultKind kind) const
{
    std::lock_guard lock(mutex);
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& fault) { return fault.kind == kind; });
}

} // namespace Services
