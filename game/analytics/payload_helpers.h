#pragma once

#include "engine/diagnostics/analytics/analytics_event.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Analytics
{
using namespace OrvelEngine::Analytics;

/// Makes an event fit a service with strict limits: keys of 2 to 40 lower-case letters and underscores, lower-cased
/// texts of bounded length, and a bounded number of parameters, dropping chosen keys first. Lengths are in UTF-16
/// units, and a cut text ends between whole characters.
class PayloadPreprocessor
{
public:
    PayloadPreprocessor(int maxParametersCount, int maxStringParameterLength,
                        std::optional<std::map<std::string, std::string>> parameterMapper = std::nullopt,
                        std::optional<std::vector<std::string>> dropKeys = std::nullopt);

    /// A new event of the same name; the input is left as it is. Throws std::invalid_argument when two keys become
    /// one.
    AnalyticsEvent Preprocess(const BaseAnalyticsEvent& event) const;

private:
    std::optional<std::string> ProcessParameterKey(std::string_view eventName, std::string_view key) const;
    std::optional<std::string> ProcessParameterValue(std::string_view eventName, std::string_view key,
                                                     std::string_view value) const;

    int maxParametersCount;
    int maxStringParameterLength;
    std::optional<std::map<std::string, std::string>> parameterMapper;
    std::optional<std::vector<std::string>> dropKeys;
};

/// Spreads one long text over numbered attributes, keeping its start and end with "<CUT_LINE>" where the middle was
/// left out when there are too few free parameters.
class PayloadBuilder
{
public:
    /// `keyFormat` has one placeholder, {0}, for the part's index from 0. `partsParamName` may be empty.
    PayloadBuilder(int parametersCount, int parameterLength, std::string keyFormat, std::string partsParamName);

    void Build(std::string_view text, std::map<std::string, std::string>& attributes,
               std::map<std::string, double>& metrics) const;

    /// Consecutive pieces of at most `length` UTF-16 units; none for an empty text.
    static std::vector<std::string> GenChunks(std::string_view text, int length);

private:
    int parametersCount;
    int parameterLength;
    std::string keyFormat;
    std::string partsParamName;
};

} // namespace Game::Analytics
