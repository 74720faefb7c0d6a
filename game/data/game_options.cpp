/*
 * Holds the player's options in memory, passes their volumes to the audio groups and stores them
 * as JSON in the settings. Setters go through `Change`, which marks the options dirty and applies
 * them at once. `SaveChanges` and `CancelChanges` both act only on dirty options and clear the
 * mark.
 */
#include "game/data/game_options.h"

#include "engine/core/logger.h"
#include "engine/media/audio/audio_group_manager.h"
#include "platform/json/json_mapper.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game
{
namespace
{
Ref<GameOptions> instance;
} // namespace

void IGameOptions::Describe(Type<IGameOptions>& type)
{
    using Self = IGameOptions;
    type.Property("MusicVolume", &Self::MusicVolume, &Self::SetMusicVolume)
        .Property("SoundVolume", &Self::SoundVolume, &Self::SetSoundVolume)
        .Property("AmbientsVolume", &Self::AmbientsVolume, &Self::SetAmbientsVolume)
        .Property("MusicEnabled", &Self::MusicEnabled, &Self::SetMusicEnabled)
        .Property("SoundsEnabled", &Self::SoundsEnabled, &Self::SetSoundsEnabled)
        .Property("LeftHand", &Self::LeftHand, &Self::SetLeftHand)
        .Method("Apply", &Self::Apply)
        .Method("Load", &Self::Load)
        .Method("SaveChanges", &Self::SaveChanges)
        .Method("CancelChanges", &Self::CancelChanges)
        .Method("ResetToDefault", &Self::ResetToDefault);
}

void GameOptions::Describe(Type<GameOptions>& type)
{
    type.Base<Component>().Base<IGameOptions>().StaticProperty("Instance", &Instance);
}

void GameOptions::OptionsInternal::MapJson(JsonMapper& json)
{
    // These names are the stored format: renaming one would lose that option from settings already
    // saved.
    json.Member("musicVol", musicVol)
        .Member("soundVol", soundVol)
        .Member("ambientsVol", ambientsVol)
        .Member("musicOn", musicOn)
        .Member("soundsOn", soundsOn)
        .Member("leftHand", leftHand);
}

IGameOptions* GameOptions::Instance()
{
    return instance.Get();
}

void GameOptions::OnCreate()
{
    // A second component leaves the first registered, so `Instance` keeps returning the same
    // options.
    if (instance)
    {
        EngineLog.Error("Allowed only one instance of game options.");
        return;
    }
    instance = this;
}

void GameOptions::Apply()
{
    const auto groups = Audio::AudioGroupManager::Instance();
    // Switching off sends 0 but keeps the stored volume: music at 0.7 goes to 0, and back to 0.7
    // when switched on. The sounds switch rules the ambients as well.
    groups->Music()->SetVolume(optionsData.musicOn ? optionsData.musicVol : 0);
    groups->Sounds()->SetVolume(optionsData.soundsOn ? optionsData.soundVol : 0);
    groups->Ambients()->SetVolume(optionsData.soundsOn ? optionsData.ambientsVol : 0);
}

void GameOptions::Load()
{
    // Starting from the defaults covers both empty and unreadable text. The audio groups don't
    // change until `Apply` is called.
    optionsData = {};
    const std::string json = Settings::GetString(OptionsPreferenceKey);
    if (json.empty())
    {
        return;
    }
    const Result<OptionsInternal> stored = FromJsonText<OptionsInternal>(json);
    if (stored)
    {
        optionsData = *stored;
        // The options window gives volumes from 0 to 1 only; an edited file is held to the same range rather than
        // heard many times as loud.
        for (float* volume : {&optionsData.musicVol, &optionsData.soundVol, &optionsData.ambientsVol})
        {
            *volume = std::clamp(*volume, 0.0F, 1.0F);
        }
    }
    else
    {
        EngineLog.Warning("The stored options can't be read, so the defaults are used. " + stored.Error());
    }
}

void GameOptions::SaveChanges()
{
    if (std::exchange(dirty, false))
    {
        Settings::SetString(OptionsPreferenceKey, ToJsonText(optionsData));
        Settings::Flush();
    }
}

void GameOptions::CancelChanges()
{
    if (std::exchange(dirty, false))
    {
        // Loading comes first, so that `Apply` puts the stored volumes back in place of the ones
        // being tried out.
        Load();
        Apply();
    }
}

void GameOptions::ResetToDefault()
{
    // The empty braces make a fresh `OptionsInternal` with its defaults. Going through `Change`
    // also sets the dirty mark, without which `SaveChanges` would write nothing.
    Change(optionsData, {});
    SaveChanges();
}
} // namespace Game
