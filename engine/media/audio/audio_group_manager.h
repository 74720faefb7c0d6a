#pragma once

#include "engine/core/vocabulary.h"
#include "platform/audio/audio_mixer.h"

#include <memory>
#include <string>
#include <string_view>

namespace OrvelEngine::Audio
{

/// One mixer group with a linear volume.
class IOrvelAudioGroup : public virtual Object
{
public:
    /// Null when there is no mixer.
    virtual std::shared_ptr<AudioMixerGroup> Group() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;

    static void Describe(Type<IOrvelAudioGroup>& type);
};

/// The four mixer groups whose volumes the player's options control.
class IAudioGroupManager : public virtual Object
{
public:
    virtual std::shared_ptr<IOrvelAudioGroup> Master() const = 0;
    virtual std::shared_ptr<IOrvelAudioGroup> Music() const = 0;
    virtual std::shared_ptr<IOrvelAudioGroup> Sounds() const = 0;
    virtual std::shared_ptr<IOrvelAudioGroup> Ambients() const = 0;
    /// Drops the groups and the instance; the next use makes a new manager.
    virtual void Destroy() = 0;

    static void Describe(Type<IAudioGroupManager>& type);
};

/// Takes the groups from the built-in asset "AudioMixer".
class AudioGroupManager final : public IAudioGroupManager
{
public:
    /// Made on first use. Throws when the mixer lacks one of the groups.
    static std::shared_ptr<IAudioGroupManager> Instance();

    std::shared_ptr<IOrvelAudioGroup> Master() const override { return master; }
    std::shared_ptr<IOrvelAudioGroup> Music() const override { return music; }
    std::shared_ptr<IOrvelAudioGroup> Sounds() const override { return sounds; }
    std::shared_ptr<IOrvelAudioGroup> Ambients() const override { return ambients; }
    void Destroy() override;

    static void Describe(Type<AudioGroupManager>& type);

private:
    class OrvelAudioGroup;

    AudioGroupManager();

    std::shared_ptr<IOrvelAudioGroup> master;
    std::shared_ptr<IOrvelAudioGroup> music;
    std::shared_ptr<IOrvelAudioGroup> sounds;
    std::shared_ptr<IOrvelAudioGroup> ambients;
};

} // namespace OrvelEngine::Audio
