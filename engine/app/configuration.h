#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace OrvelEngine::Configuration
{

/// The settings that differ between a sandbox and a release build.
class IConfiguration : public virtual Object
{
public:
    /// The store's public key for verifying purchases, as Base64.
    virtual std::string GoogleInappBillingKey() const = 0;
    virtual std::int64_t IOSAppStoreID() const = 0;
};

class OrvelConfiguration final : public IConfiguration
{
public:
    /// Loads the built-in asset "configs/<configName>". Throws std::invalid_argument when it cannot.
    explicit OrvelConfiguration(std::string_view configName);

    std::string GoogleInappBillingKey() const override { return googleInappBillingKey; }
    std::int64_t IOSAppStoreID() const override { return appStoreId; }

private:
    std::string googleInappBillingKey;
    std::int64_t appStoreId = 0;
};

/// Makes the C and C++ libraries read and write numbers the same way on every machine.
void FixCulture();

} // namespace OrvelEngine::Configuration
