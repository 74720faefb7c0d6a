/*
 * Fits analytics data into limits on the number of parameters and the length of their values.
 * PayloadPreprocessor rebuilds an event: it first drops expendable keys if there are too many,
 * then checks, renames and crops what remains, attributes before metrics. PayloadBuilder splits
 * one long text into numbered attributes and, when they do not fit, cuts pieces from the middle so
 * that the start and the end survive. Lengths are measured in UTF-16 units, although the strings
 * are UTF-8.
 */
#include "game/analytics/payload_helpers.h"

#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/text/maps.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Analytics
{

namespace
{

constexpr std::string_view Prefix = "PayloadPreprocessor: ";
constexpr std::size_t ShortestKey = 2;
constexpr std::size_t LongestKey = 40;

// Digits fail this test too, so "level_2" is refused. Capitals pass only because the caller lowers
// the key first.
bool FitsKeyRule(std::string_view key)
{
    return std::ranges::all_of(key, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

} // namespace

PayloadPreprocessor::PayloadPreprocessor(int maxParametersCount, int maxStringParameterLength,
                                         std::optional<std::map<std::string, std::string>> parameterMapper,
                                         std::optional<std::vector<std::string>> dropKeys)
    : maxParametersCount(maxParametersCount), maxStringParameterLength(maxStringParameterLength),
      parameterMapper(std::move(parameterMapper)), dropKeys(std::move(dropKeys))
{
}

AnalyticsEvent PayloadPreprocessor::Preprocess(const BaseAnalyticsEvent& input) const
{
    // Only AnalyticsEvent has a name; another kind of event is processed with an empty one, which
    // also appears in the log lines.
    const auto* named = dynamic_cast<const AnalyticsEvent*>(&input);
    const std::string name = named ? named->Name() : std::string();
    struct
    {
        const std::string& Name() const { return name; }
        const auto& Attributes() const { return source.Attributes(); }
        const auto& Metrics() const { return source.Metrics(); }
        const std::string& name;
        const BaseAnalyticsEvent& source;
    } event{name, input};
    AnalyticsEvent result(event.Name());
    IgnoreCaseSet droppedAttributes;
    IgnoreCaseSet droppedMetrics;
    if (dropKeys && !dropKeys->empty())
    {
        // The cast comes before the subtraction, so an event below the limit gives a negative
        // number and not a huge unsigned one. With 12 attributes, 3 metrics and a limit of 13, the
        // excess is 2: the first two listed keys found in the event are dropped and later ones
        // stay. The order of dropKeys is therefore the order of sacrifice.
        auto excess = static_cast<int>(event.Attributes().size() + event.Metrics().size()) - maxParametersCount;
        for (const std::string& key : *dropKeys)
        {
            if (excess < 1)
            {
                break;
            }
            if (event.Attributes().contains(key))
            {
                droppedAttributes.insert(key);
                --excess;
            }
            else if (event.Metrics().contains(key))
            {
                droppedMetrics.insert(key);
                --excess;
            }
        }
    }
    // Shared by both loops and raised only for accepted entries. Attributes go first, so metrics
    // are the first to be refused when room runs out.
    int added = 0;
    for (const auto& [key, value] : event.Attributes())
    {
        if (droppedAttributes.contains(key))
        {
            continue;
        }
        const std::optional<std::string> processedKey = ProcessParameterKey(event.Name(), key);
        if (!processedKey)
        {
            continue;
        }
        const std::optional<std::string> processedValue = ProcessParameterValue(event.Name(), *processedKey, value);
        if (!processedValue)
        {
            continue;
        }
        if (added < maxParametersCount)
        {
            result.AddAttribute(*processedKey, *processedValue);
            ++added;
        }
        else
        {
            Console::Error(std::string(Prefix) + Format("[{0}] Can't add attribute {1}. Max capacity {2}.",
                                                        event.Name(), key, maxParametersCount));
        }
    }
    for (const auto& [key, value] : event.Metrics())
    {
        if (droppedMetrics.contains(key))
        {
            continue;
        }
        const std::optional<std::string> processedKey = ProcessParameterKey(event.Name(), key);
        if (!processedKey)
        {
            continue;
        }
        if (added < maxParametersCount)
        {
            result.AddMetric(*processedKey, value);
            ++added;
        }
        else
        {
            Console::Error(std::string(Prefix) + Format("[{0}] Can't add metric {1}. Max capacity {2}.", event.Name(),
                                                        *processedKey, maxParametersCount));
        }
    }
    return result;
}

std::optional<std::string> PayloadPreprocessor::ProcessParameterKey(std::string_view eventName,
                                                                    std::string_view key) const
{
    const std::string lowered = Strings::ToLower(key);
    const std::size_t length = Utf8::Utf16Length(lowered);
    if (!key.empty() && FitsKeyRule(lowered) && length >= ShortestKey && length <= LongestKey)
    {
        if (parameterMapper)
        {
            // The lookup uses the lowered key, so the mapper's own keys must be lower case to
            // match. The mapped name is returned as it is, without the key check.
            if (const auto mapped = parameterMapper->find(lowered); mapped != parameterMapper->end())
            {
                return mapped->second;
            }
        }
        return lowered;
    }
    Console::Error(std::string(Prefix) + "[" + std::string(eventName) + "] Incorrect Key " + lowered +
                   ". Should have length [2-40] and contains lowercase symbols with underscore.");
    return std::nullopt;
}

std::optional<std::string> PayloadPreprocessor::ProcessParameterValue(std::string_view eventName, std::string_view key,
                                                                      std::string_view value) const
{
    if (value.empty())
    {
        Console::Warning(std::string(Prefix) + "[" + std::string(eventName) + "] parameter '" + std::string(key) +
                         "' value is null or empty.");
        return std::nullopt;
    }
    const std::size_t length = Utf8::Utf16Length(value);
    // A negative limit is treated as 0; cast directly, it would become a huge size and switch
    // cropping off.
    const auto limit = static_cast<std::size_t>(std::max(maxStringParameterLength, 0));
    if (length > limit)
    {
        Console::Warning(std::string(Prefix) + Format("[{0}] crop parameter '{1}' value length from {2} to {3}.",
                                                      eventName, key, length, maxStringParameterLength));
        value = Utf8::Utf16Prefix(value, limit);
    }
    return Strings::ToLower(value);
}

PayloadBuilder::PayloadBuilder(int parametersCount, int parameterLength, std::string keyFormat,
                               std::string partsParamName)
    : parametersCount(parametersCount), parameterLength(parameterLength), keyFormat(std::move(keyFormat)),
      partsParamName(std::move(partsParamName))
{
    // Checked here so that a bad length fails at construction and not later, when Build calls
    // GenChunks.
    if (parameterLength < 1)
    {
        throw std::invalid_argument("parameterLength");
    }
}

std::vector<std::string> PayloadBuilder::GenChunks(std::string_view text, int length)
{
    if (length < 1)
    {
        throw std::invalid_argument("length");
    }
    std::vector<std::string> chunks;
    while (!text.empty())
    {
        std::string_view chunk = Utf8::Utf16Prefix(text, static_cast<std::size_t>(length));
        if (chunk.empty())
        {
            // A character wider than the length still makes a piece of its own.
            std::size_t position = 0;
            // The prefix is empty when the first character needs more units than allowed, such as
            // an emoji of two units with a length of 1. Taking that character whole keeps the loop
            // moving, as an empty chunk would never shorten the text.
            Utf8::Next(text, position);
            chunk = text.substr(0, position);
        }
        chunks.emplace_back(chunk);
        text.remove_prefix(chunk.size());
    }
    return chunks;
}

void PayloadBuilder::Build(std::string_view text, std::map<std::string, std::string>& attributes,
                           std::map<std::string, double>& metrics) const
{
    // Entries already in the maps use up the allowance: with a limit of 10 and 3 entries, 7 places
    // are free.
    const int free = parametersCount - static_cast<int>(attributes.size() + metrics.size());
    std::vector<std::string> parts = GenChunks(text, parameterLength);
    const auto count = static_cast<int>(parts.size());
    // One place is set aside for the parts metric, even if it has no name, so 7 free places hold
    // at most 6 chunks uncut. An empty text writes no attributes and a metric of 0.
    if (free >= count + 1)
    {
        if (!partsParamName.empty())
        {
            metrics[partsParamName] = count;
        }
        for (int index = 0; index < count; ++index)
        {
            attributes[Format(keyFormat, index)] = parts[static_cast<std::size_t>(index)];
        }
        return;
    }
    // A cut payload needs at least one place for a part and one for the metric; with less, the
    // maps stay untouched.
    if (free < 2)
    {
        Console::Error("Can't build error payload for string: " + std::string(text));
        return;
    }
    // The last pass writes the marker and the earlier ones each erase the middle part, leaving
    // free - 1 parts. With 10 chunks and 5 free places there are 7 passes: six erasures leave
    // chunks 0, 1, 8 and 9, then the marker replaces 8.
    const int repetitions = count - free + 2;
    for (int repetition = 0; repetition < repetitions; ++repetition)
    {
        const std::size_t middle = parts.size() / 2;
        if (repetition + 1 < repetitions)
        {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(middle));
        }
        else if (parts.size() >= 3)
        {
            parts[middle] = "<CUT_LINE>";
        }
    }
    for (std::size_t index = 0; index < parts.size(); ++index)
    {
        attributes[Format(keyFormat, index)] = parts[index];
    }
    if (!partsParamName.empty())
    {
        metrics[partsParamName] = static_cast<double>(parts.size());
    }
}

} // namespace Game::Analytics
