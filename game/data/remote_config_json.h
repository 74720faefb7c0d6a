#pragma once

#include "engine/core/disposable.h"
#include "game/data/game_remote_config.h"
#include "platform/json/json_mapper.h"

#include <optional>
#include <string>
#include <utility>

namespace Game
{

/// What a `RemoteConfigJson` does whatever its model is: it follows the text of one key.
class RemoteConfigJsonBase : public IDisposable
{
public:
    const std::string& KeyName() const { return keyName; }

    /// Stops following the key.
    void Dispose() override;

protected:
    /// Registers the key, with the empty text, unless it is registered already.
    explicit RemoteConfigJsonBase(std::string keyName);

    /// False when the key's text is the one last seen.
    bool UpdateValue();

private:
    virtual Result<> Fill(const std::string& json) = 0;
    /// Puts the default object back, as for an empty key.
    virtual void TakeDefaults() = 0;
    virtual void RaiseValueChanged() = 0;
    void OnActivateNewConfig();

    std::string keyName;
    Ref<IGameRemoteConfig> config;
    std::optional<std::string> curJson;
};

/// Keeps one object up to date with a remote key whose value is JSON. The object is filled in place, so a reference
/// to it sees new values, and members that a JSON does not name keep what they had. A key that turns empty, or whose
/// JSON cannot be read, gives the default object back.
template <class T>
class RemoteConfigJson final : public RemoteConfigJsonBase
{
public:
    explicit RemoteConfigJson(std::string keyName, T defValue = {})
        : RemoteConfigJsonBase(std::move(keyName)), defaults(defValue), value(std::move(defValue))
    {
        UpdateValue();
    }

    const T& Value() const { return value; }

    /// Raised when the key's text has changed.
    OrvelEvent<const T&> OnValueChanged;

private:
    Result<> Fill(const std::string& json) override
    {
        // A new object rather than a copy, which would share whatever the model points to.
        T trial{};
        const Result<> tried = FillFromJsonText(json, trial);
        if (!tried)
        {
            TakeDefaults();
            return tried;
        }
        return FillFromJsonText(json, value);
    }

    void TakeDefaults() override { value = defaults; }
    void RaiseValueChanged() override { OnValueChanged.Invoke(value); }

    const T defaults;
    T value;
};

} // namespace Game
