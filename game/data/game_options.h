#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace Platform
{
class JsonMapper;
}

namespace Game
{
/// The player's options. A change is heard at once, and kept by `SaveChanges` or taken back by `CancelChanges`.
class IGameOptions : public virtual Object
{
public:
    static void Describe(Type<IGameOptions>& type);

    /// Volumes are from 0 to 1.
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float value) = 0;
    virtual float AmbientsVolume() const = 0;
    virtual void SetAmbientsVolume(float value) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;
    /// Covers the ambient sounds too.
    virtual bool SoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool value) = 0;
    virtual bool LeftHand() const = 0;
    virtual void SetLeftHand(bool value) = 0;

    /// Sets the volumes of the sound groups.
    virtual void Apply() = 0;
    virtual void Load() = 0;
    virtual void SaveChanges() = 0;
    virtual void CancelChanges() = 0;
    /// Applies and saves the defaults.
    virtual void ResetToDefault() = 0;
};

/// Sits in the first scene, and keeps the options in the settings store.
class GameOptions final : public Component, public IGameOptions
{
public:
    static constexpr const char* OptionsPreferenceKey = "game_options";

    static void Describe(Type<GameOptions>& type);
    /// Null while there is no first scene.
    static IGameOptions* Instance();

    float MusicVolume() const override { return optionsData.musicVol; }
    void SetMusicVolume(float value) override { Change(optionsData.musicVol, value); }
    float SoundVolume() const override { return optionsData.soundVol; }
    void SetSoundVolume(float value) override { Change(optionsData.soundVol, value); }
    float AmbientsVolume() const override { return optionsData.ambientsVol; }
    void SetAmbientsVolume(float value) override { Change(optionsData.ambientsVol, value); }
    bool MusicEnabled() const override { return optionsData.musicOn; }
    void SetMusicEnabled(bool value) override { Change(optionsData.musicOn, value); }
    bool SoundsEnabled() const override { return optionsData.soundsOn; }
    void SetSoundsEnabled(bool value) override { Change(optionsData.soundsOn, value); }
    bool LeftHand() const override { return optionsData.leftHand; }
    void SetLeftHand(bool value) override { Change(optionsData.leftHand, value); }

    void Apply() override;
    void Load() override;
    void SaveChanges() override;
    void CancelChanges() override;
    void ResetToDefault() override;

protected:
    void OnCreate() override;

private:
    struct OptionsInternal
    {
        float musicVol = 1;
        float soundVol = 1;
        float ambientsVol = 0.5f;
        bool musicOn = true;
        bool soundsOn = true;
        bool leftHand = false;

        void MapJson(JsonMapper& json);
    };

    template <class T>
    void Change(T& option, T value)
    {
        option = value;
        dirty = true;
        Apply();
    }

    OptionsInternal optionsData;
    bool dirty = false;
};
} // namespace Game
