#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/routines/routine.h"

#include <map>
#include <optional>
#include <string>

namespace OrvelEngine::Social
{

/// Where the player is, looked up once per run from the device's public address. The application script creates and
/// registers it; other code only looks it up.
class IPlayerPropertiesProvider : public virtual Object
{
public:
    /// Never set.
    virtual const std::optional<std::string>& Locale() const = 0;
    virtual const std::optional<std::string>& City() const = 0;
    virtual const std::optional<std::string>& Country() const = 0;
    virtual const std::optional<std::string>& CountryCode() const = 0;
    /// Ends when the lookup has ended or was skipped; after one success it sends nothing more.
    virtual Routine<> FetchLocation() = 0;
    /// "locale", "city", "country" and "country_code", each only when it has a value.
    virtual std::map<std::string, std::string> ToDictionary() const = 0;
};

} // namespace OrvelEngine::Social

namespace OrvelEngine::Social
{

class PlayerPropertiesProvider final : public IPlayerPropertiesProvider
{
public:
    static void Describe(Type<PlayerPropertiesProvider>& type);

    /// `lookupUrl` is the geo lookup's address; without one the run's services give it, and offline nothing does.
    explicit PlayerPropertiesProvider(std::string lookupUrl = {});

    const std::optional<std::string>& Locale() const override { return locale; }
    const std::optional<std::string>& City() const override { return city; }
    const std::optional<std::string>& Country() const override { return country; }
    const std::optional<std::string>& CountryCode() const override { return countryCode; }
    Routine<> FetchLocation() override;
    std::map<std::string, std::string> ToDictionary() const override;

    /// Starts `FetchLocation` and lets it run on, for scripts.
    void StartFetchLocation();

private:
    std::string lookupUrl;
    std::optional<std::string> locale;
    std::optional<std::string> city;
    std::optional<std::string> country;
    std::optional<std::string> countryCode;
    bool fetchFlag = false;
};

} // namespace OrvelEngine::Social
