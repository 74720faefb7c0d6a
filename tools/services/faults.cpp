/*
 * Reads switches such as "error,path=/time,status=503,count=2" and either arms a fault or acts at
 * once on the tokens, the clock or the tournament. ParseSwitch cuts the text at its commas and
 * picks a parser by the first part; for a fault, the table in FaultFields decides which keys its
 * kind takes and which values fit. FaultBoard::Arm applies the outcome only after the whole text
 * has parsed. Armed faults wait in one list under the board's mutex until Take finds a match and
 * spends one of its count. Fault::Describe goes the other way, from a fault to switch text.
 */
#include "tools/services/server.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace Services
{

namespace
{

// Used in three places: the seconds key refuses more, a stall switch without that key gets exactly
// this, and FaultBoard::Arm cuts longer stalls down to it.
constexpr std::chrono::seconds longestStall{60};

// Read in both directions: Describe prints the name and FaultNamed searches for it, so two kinds
// must not share one.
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

// Takes the text only as a whole: "12" gives 12 and "-5" gives -5, while "", "12x", "+5" and a
// number too large for 64 bits give none. Comparing `end` is what refuses "12x", since from_chars
// stops at the x without an error.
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

// Writes the KEY=VALUE form that ParseSwitch reads, leaving out an empty method, a path of "/" and
// a count of 1. A 503 error with a fixed body, armed twice for /time, reads
// "error,path=/time,status=503,count=2".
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
        // The stall is held in milliseconds but the key counts whole seconds, so 1500 ms is shown
        // as seconds=1.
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
        // The member needs `this->`, because the local `text` being built hides it.
        text += ",version=" + this->text;
    }
    if (kind == FaultKind::Catalogue)
    {
        text += ",file=" + this->text;
    }
    // "text=" with nothing after it is a valid setting, so hasText rather than emptiness says
    // whether one was given.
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

namespace
{

/// The switch's kind, then its KEY=VALUE parts as they stand.
std::vector<std::string_view> SplitSwitch(std::string_view spec)
{
    // Holds at least one part even for an empty text, so callers read parts[0] unchecked. A
    // doubled or trailing comma gives an empty part, which ReadPair refuses. The parts are views
    // into the caller's text and must not outlive it.
    std::vector<std::string_view> parts;
    while (true)
    {
        std::size_t comma = spec.find(',');
        parts.push_back(spec.substr(0, comma));
        if (comma == std::string_view::npos)
        {
            return parts;
        }
        spec = spec.substr(comma + 1);
    }
}

struct SwitchPair
{
    std::string_view key;
    std::string_view value;
    /// The value as a whole number, when it is one.
    std::optional<std::int64_t> number;
};

/// Null, with the error, for a part that is no KEY=VALUE.
std::optional<SwitchPair> ReadPair(std::string_view part, std::string& error)
{
    // The first equals sign splits, so "path=/a=b" has the key "path" and the value "/a=b". A
    // value that is no whole number is no error here; a field that needs a number refuses it
    // later.
    std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
    {
        error = "'" + std::string(part) + "' is not KEY=VALUE";
        return std::nullopt;
    }
    std::string_view value = part.substr(equals + 1);
    return SwitchPair{part.substr(0, equals), value, Number(value)};
}

/// A fault of the kind that the name says, with that kind's defaults; none for a name of no fault.
std::optional<Fault> FaultNamed(std::string_view name)
{
    // The search ends at Verdict, so a kind numbered after it would not be found by its name.
    for (int index = 0; index <= static_cast<int>(FaultKind::Verdict); ++index)
    {
        const auto kind = static_cast<FaultKind>(index);
        if (KindName(kind) != name)
        {
            continue;
        }
        Fault fault;
        fault.kind = kind;
        // Stall and Slow share one member: a bare stall gets 60 s and a bare slow 1 s, until their
        // seconds or ms key replaces it.
        if (kind == FaultKind::Stall)
        {
            fault.stall = longestStall;
        }
        else if (kind == FaultKind::Slow)
        {
            fault.stall = std::chrono::seconds(1);
        }
        else if (kind == FaultKind::Reply)
        {
            fault.status = 200;
        }
        return fault;
    }
    return std::nullopt;
}

bool IsVersionText(std::string_view value)
{
    return !value.empty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '!' || c == '-';
    });
}

bool IsStatusText(std::string_view value)
{
    // An empty text fits, unlike for a version, because all_of holds when there are no characters.
    return value.size() <= 64 &&
           std::all_of(value.begin(), value.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool InRange(const std::optional<std::int64_t>& number, std::int64_t lowest, std::int64_t highest)
{
    return number && *number >= lowest && *number <= highest;
}

/// Sets `Member` to the pair's whole number when it lies from `Lowest` to `Highest`.
template <auto Member, std::int64_t Lowest, std::int64_t Highest = std::numeric_limits<std::int64_t>::max()>
bool SetNumber(Fault& fault, const SwitchPair& pair)
{
    // The check comes before the cast, so a refused number leaves the fault as it was.
    if (!InRange(pair.number, Lowest, Highest))
    {
        return false;
    }
    fault.*Member = static_cast<std::remove_reference_t<decltype(fault.*Member)>>(*pair.number);
    return true;
}

/// Sets `Member` to the pair's text when `Fits` takes it.
template <auto Member, bool (*Fits)(std::string_view)>
bool SetText(Fault& fault, const SwitchPair& pair)
{
    if (!Fits(pair.value))
    {
        return false;
    }
    fault.*Member = std::string(pair.value);
    return true;
}

bool IsMethod(std::string_view value)
{
    return value == "GET" || value == "PUT" || value == "POST";
}

bool IsPath(std::string_view value)
{
    return value.starts_with("/");
}

bool IsFileName(std::string_view value)
{
    return !value.empty();
}

/// A key that a fault switch takes: the kinds that take it (any when none is listed), and what a fitting value sets.
struct FaultField
{
    std::string_view key;
    std::vector<FaultKind> kinds;
    /// False, changing nothing, for a value that does not fit.
    bool (*set)(Fault& fault, const SwitchPair& pair);
};

// A key may have several rows for different kinds: status runs from 400 to 599 for an error but
// from 200 to 299 for a reply, and bytes reaches 1 GiB for garbage but 64 MiB for pad. Describe
// does not read this table, so a new key needs its own part there to be shown.
const std::vector<FaultField>& FaultFields()
{
    using enum FaultKind;
    static const std::vector<FaultField> fields = {
        {"method", {}, SetText<&Fault::method, IsMethod>},
        {"path", {}, SetText<&Fault::path, IsPath>},
        {"count", {}, SetNumber<&Fault::count, 1, 1000000>},
        {"status", {Error}, SetNumber<&Fault::status, 400, 599>},
        {"body",
         {Error},
         [](Fault& fault, const SwitchPair& pair) {
             if (pair.value != "yes" && pair.value != "no" && pair.value != "varying")
             {
                 return false;
             }
             // Both flags are written each time, so a later body=yes undoes an earlier
             // body=varying.
             fault.errorBody = pair.value != "no";
             fault.varyingBody = pair.value == "varying";
             return true;
         }},
        {"status", {Reply}, SetNumber<&Fault::status, 200, 299>},
        {"body",
         {Reply},
         [](Fault& fault, const SwitchPair& pair) {
             if (pair.value != "error" && pair.value != "empty" && pair.value != "none")
             {
                 return false;
             }
             fault.reply = pair.value == "error" ? ReplyBody::Error
                                                 : (pair.value == "empty" ? ReplyBody::Empty : ReplyBody::None);
             return true;
         }},
        {"seconds",
         {Stall},
         [](Fault& fault, const SwitchPair& pair) {
             // The number may be missing, so it is read only once the range check has passed.
             const bool fits = InRange(pair.number, 0, longestStall.count());
             fault.stall = fits ? std::chrono::seconds(*pair.number) : fault.stall;
             return fits;
         }},
        {"after", {Stall, Cut, Flip}, SetNumber<&Fault::after, 0>},
        {"bytes", {Garbage}, SetNumber<&Fault::bytes, 1, std::int64_t{1} << 30>},
        {"ms",
         {Slow},
         [](Fault& fault, const SwitchPair& pair) {
             const bool fits = InRange(pair.number, 1, 60000);
             fault.stall = fits ? std::chrono::milliseconds(*pair.number) : fault.stall;
             return fits;
         }},
        {"bytes", {Pad}, SetNumber<&Fault::bytes, 1, std::int64_t{64} << 20>},
        {"version", {Forced}, SetText<&Fault::text, IsVersionText>},
        {"file", {Catalogue}, SetText<&Fault::text, IsFileName>},
        {"text",
         {Verdict},
         [](Fault& fault, const SwitchPair& pair) {
             if (!IsStatusText(pair.value))
             {
                 return false;
             }
             fault.text = pair.value;
             fault.hasText = true;
             return true;
         }},
        {"iapid",
         {Verdict},
         [](Fault& fault, const SwitchPair& pair) {
             const bool fits = pair.value == "yes" || pair.value == "no";
             fault.noIapId = fits ? pair.value == "no" : fault.noIapId;
             return fits;
         }},
    };
    return fields;
}

/// Sets what the pair says on the first field of the fault's kind that takes it; false when none does.
bool SetFaultField(Fault& fault, const SwitchPair& pair)
{
    for (const FaultField& field : FaultFields())
    {
        // A row that refuses the value does not end the search. False therefore stands for an
        // unknown key, a key of another kind and an unfit value alike, and ReadPairs words them
        // all the same.
        const bool kindTakes = field.kinds.empty() || std::ranges::find(field.kinds, fault.kind) != field.kinds.end();
        if (kindTakes && field.key == pair.key && field.set(fault, pair))
        {
            return true;
        }
    }
    return false;
}

/// What a fault of the kind still lacks to be armed; null when it has all.
const char* MissingField(const Fault& fault)
{
    // An empty text or negative bytes can stand for "not given" because the setters of these kinds
    // refuse both.
    if (fault.kind == FaultKind::Forced && fault.text.empty())
    {
        return "forced needs version=TEXT";
    }
    if (fault.kind == FaultKind::Catalogue && fault.text.empty())
    {
        return "catalogue needs file=PATH";
    }
    if (fault.kind == FaultKind::Pad && fault.bytes < 0)
    {
        return "pad needs bytes=N";
    }
    return nullptr;
}

/// Reads the parts after the kind through `take`, which says whether a pair fits the switch.
template <class Take>
bool ReadPairs(const std::vector<std::string_view>& parts, std::string& error, Take take)
{
    // Part 0 is the kind. Pairs apply in order, so the last of a repeated key wins; after a bad
    // pair the callers drop whatever the earlier ones set.
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        std::optional<SwitchPair> pair = ReadPair(parts[i], error);
        if (!pair)
        {
            return false;
        }
        if (!take(*pair))
        {
            error = "'" + std::string(parts[i]) + "' does not fit a " + std::string(parts[0]) + " switch";
            return false;
        }
    }
    return true;
}

std::optional<ParsedSwitch> ParseFault(const std::vector<std::string_view>& parts, std::string& error)
{
    std::optional<Fault> fault = FaultNamed(parts[0]);
    if (!fault)
    {
        error = "unknown switch '" + std::string(parts[0]) + "'";
        return std::nullopt;
    }
    if (!ReadPairs(parts, error, [&](const SwitchPair& pair) { return SetFaultField(*fault, pair); }))
    {
        return std::nullopt;
    }
    if (const char* missing = MissingField(*fault))
    {
        error = missing;
        return std::nullopt;
    }
    ParsedSwitch parsed;
    parsed.fault = fault;
    return parsed;
}

/// Revokes the tokens of one account, or of all without one.
std::optional<ParsedSwitch> ParseRevoke(const std::vector<std::string_view>& parts, std::string& error)
{
    ParsedSwitch parsed;
    // Empty means all accounts. An explicit "account=" with no name is refused below, as it would
    // otherwise revoke every token.
    parsed.revoke = "";
    const bool read = ReadPairs(parts, error, [&](const SwitchPair& pair) {
        if (pair.key != "account" || pair.value.empty())
        {
            return false;
        }
        parsed.revoke = std::string(pair.value);
        return true;
    });
    return read ? std::optional(parsed) : std::nullopt;
}

std::optional<ParsedSwitch> ParseClock(const std::vector<std::string_view>& parts, std::string& error)
{
    ParsedSwitch parsed;
    parsed.clockBy = 0;
    // Kept apart from the amount because by=0 is a valid switch; negative amounts are taken too.
    bool hasBy = false;
    const bool read = ReadPairs(parts, error, [&](const SwitchPair& pair) {
        if (pair.key != "by" || !pair.number)
        {
            return false;
        }
        parsed.clockBy = *pair.number;
        hasBy = true;
        return true;
    });
    // When a pair failed, ReadPairs has already written the error, and this must not replace it.
    if (read && !hasBy)
    {
        error = "clock needs by=MILLISECONDS";
    }
    return read && hasBy ? std::optional(parsed) : std::nullopt;
}

} // namespace

std::optional<ParsedSwitch> ParseSwitch(std::string_view spec, std::string& error)
{
    const std::vector<std::string_view> parts = SplitSwitch(spec);
    // The names that arm no fault are tested first; any other goes to ParseFault, which also
    // reports unknown ones.
    if (parts[0] == "tournament")
    {
        ParsedSwitch parsed;
        parsed.tournament = ParseTournamentSwitch(parts, error);
        return parsed.tournament ? std::optional(parsed) : std::nullopt;
    }
    if (parts[0] == "revoke")
    {
        return ParseRevoke(parts, error);
    }
    if (parts[0] == "clock")
    {
        return ParseClock(parts, error);
    }
    return ParseFault(parts, error);
}

// A text that does not parse changes nothing, and `error` may be null. Each parser fills one
// member of the result, so one of the steps below runs. Only a fault stays on the board; the other
// switches act here, and Clear does not undo them.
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

// The clamp also covers a fault that came through no parser: 90 s becomes 60 s and a negative
// stall becomes 0. Appending keeps the arming order, which Take follows.
void FaultBoard::Arm(const Fault& fault)
{
    Fault armed = fault;
    armed.stall = std::clamp<std::chrono::milliseconds>(armed.stall, std::chrono::milliseconds(0), longestStall);
    std::lock_guard lock(mutex);
    faults.push_back(armed);
}

// Works in a transaction of its own. A name that no account has deletes nothing and is not
// reported.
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

// Returns a copy that can be walked without the lock; its counts are the uses left at that moment.
std::vector<Fault> FaultBoard::Armed() const
{
    std::lock_guard lock(mutex);
    return faults;
}

// Gives the first armed fault that fits and spends one use of it; those passed over keep their
// count. The fault's path is a prefix, so /prod fits /prod/leaderboard, and an empty method fits
// any. `accepts` may be empty; it is asked last, with the lock held.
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
            // Copied first, because erasing invalidates the iterator. With count=2 the first call
            // leaves 1 on the board and the second removes the fault; the copy carries the count
            // from before the decrement.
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

// Only looks: it spends nothing and ignores method and path, so true does not promise that a later
// Take finds a match.
bool FaultBoard::Any(FaultKind kind) const
{
    std::lock_guard lock(mutex);
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& fault) { return fault.kind == kind; });
}

} // namespace Services
