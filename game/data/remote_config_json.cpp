/*
 * Follows the text of one config key and passes each change to the derived class. The base
 * constructor only subscribes and registers the key; the derived constructor makes the first
 * UpdateValue call, since the virtual Fill is not available to the base until then.
 */
#include "game/data/remote_config_json.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"

namespace Game
{

RemoteConfigJsonBase::RemoteConfigJsonBase(std::string keyName)
    : keyName(std::move(keyName)), config(Container::Get<IGameRemoteConfig>())
{
    config->OnActivateNewConfig().AddListener(this, &RemoteConfigJsonBase::OnActivateNewConfig);
    if (!config->Defaults().contains(this->keyName))
    {
        config->AddParameter(this->keyName, "");
    }
}

void RemoteConfigJsonBase::Dispose()
{
    // Clearing `config` first makes a second Dispose do nothing.
    if (const Ref<IGameRemoteConfig> followed = std::exchange(config, nullptr))
    {
        followed->OnActivateNewConfig().RemoveListener(this, &RemoteConfigJsonBase::OnActivateNewConfig);
    }
}

void RemoteConfigJsonBase::OnActivateNewConfig()
{
    if (config && UpdateValue())
    {
        RaiseValueChanged();
    }
}

bool RemoteConfigJsonBase::UpdateValue()
{
    std::string json = config->GetStringValue(keyName);
    if (json == curJson)
    {
        return false;
    }
    const bool first = !curJson;
    curJson = std::move(json);
    if (curJson->empty())
    {
        // The object made with the defaults holds them already.
        if (!first)
        {
            TakeDefaults();
        }
        return true;
    }
    // `curJson` already holds this text, so an unreadable one is reported once and not parsed
    // again until it changes.
    if (const Result<> filled = Fill(*curJson); !filled)
    {
        EngineLog.ErrorFormat("RemoteConfigJson: {0} (key '{1}')", filled.Error(), keyName);
    }
    return true;
}

} // namespace Game
