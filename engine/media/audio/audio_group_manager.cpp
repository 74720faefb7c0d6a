/*
 * Gives access to the mixer's four volume groups through one lazily created manager. The
 * constructor loads the mixer from a built-in JSON asset and hands the same mixer to all the
 * groups, which convert between linear volume and decibels. Without a mixer the groups still
 * exist, but they have no mixer group, read as volume zero and ignore changes. Destroy lets go of
 * the manager, and the next Instance call builds another.
 */
#include "engine/media/audio/audio_group_manager.h"

#include "engine/media/audio/decibels.h"
#include "engine/resources/builtin_assets.h"
#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace OrvelEngine::Audio
{
namespace
{

constexpr std::string_view MixerAsset = "AudioMixer";
constexpr std::string_view MissingGroupFormat = "Can't found audio group named \"{0}\".";

std::shared_ptr<IAudioGroupManager> instance;

// Returns null both when the asset is absent and when it cannot be read as a mixer; the second
// case is also logged here.
std::shared_ptr<AudioMixer> LoadMixer()
{
    const std::optional<std::string> text = ResourceSystem::BuiltinAssets::LoadText(MixerAsset);
    if (!text)
    {
        return nullptr;
    }
    const Result<Json> json = ParseJson(*text);
    // A parse error is passed on as a failed mixer, so both kinds of failure reach the one message
    // below.
    const auto mixer = json ? AudioMixer::FromJson(*json) : Failure{json.Error()};
    if (!mixer)
    {
        Console::Error(Format("{0}: {1}", MixerAsset, mixer.Error()));
    }
    return mixer.ValueOr(nullptr);
}

} // namespace

// A missing mixer and a missing group are treated differently: the first is logged and leaves a
// usable object, the second throws out of the constructor.
class AudioGroupManager::OrvelAudioGroup final : public IOrvelAudioGroup
{
public:
    OrvelAudioGroup(const std::shared_ptr<AudioMixer>& mixer, std::string_view name, std::string_view volumeParameter)
        : mixer(mixer), volumeParameter(volumeParameter), group(mixer ? mixer->FindGroup(name) : nullptr)
    {
        if (!mixer)
        {
            Console::Error(Format(MissingGroupFormat, name));
        }
        else if (!group)
        {
            throw std::out_of_range(Format(MissingGroupFormat, name));
        }
    }

    std::shared_ptr<AudioMixerGroup> Group() const override { return group; }

    float Volume() const override
    {
        const std::optional<float> decibels = mixer ? mixer->GetFloat(volumeParameter) : std::nullopt;
        // Zero also stands for a volume that could not be read, so callers cannot tell it from
        // silence.
        return decibels ? Utils::DbToLinear(*decibels) : 0;
    }

    void SetVolume(float volume) override
    {
        if (mixer)
        {
            mixer->SetFloat(volumeParameter, Utils::LinearToDb(volume));
        }
    }

private:
    std::shared_ptr<AudioMixer> mixer;
    std::string volumeParameter;
    std::shared_ptr<AudioMixerGroup> group;
};

AudioGroupManager::AudioGroupManager()
{
    // Loaded once and shared. If it is null, each of the four groups below logs its own error.
    const std::shared_ptr<AudioMixer> mixer = LoadMixer();
    master = std::make_shared<OrvelAudioGroup>(mixer, "Master", "MasterVol");
    music = std::make_shared<OrvelAudioGroup>(mixer, "Music", "MusicVol");
    sounds = std::make_shared<OrvelAudioGroup>(mixer, "Sounds", "SoundsVol");
    ambients = std::make_shared<OrvelAudioGroup>(mixer, "Ambients", "AmbientsVol");
}

std::shared_ptr<IAudioGroupManager> AudioGroupManager::Instance()
{
    if (!instance)
    {
        // The pointer is assigned after construction succeeds. If a group is missing and the
        // constructor throws, instance stays null and the next call tries again.
        instance = std::shared_ptr<AudioGroupManager>(new AudioGroupManager());
    }
    return instance;
}

void AudioGroupManager::Destroy()
{
    master = music = sounds = ambients = nullptr;
    // A manager that is no longer the current one must not clear its successor.
    if (instance.get() == this)
    {
        // This may release the last owner and so delete this object, which is why the members are
        // cleared beforehand and nothing follows.
        instance.reset();
    }
}

void IOrvelAudioGroup::Describe(Type<IOrvelAudioGroup>& type)
{
    type.Property("Group", &IOrvelAudioGroup::Group)
        .Property("Volume", &IOrvelAudioGroup::Volume, &IOrvelAudioGroup::SetVolume);
}

void IAudioGroupManager::Describe(Type<IAudioGroupManager>& type)
{
    type.Property("Master", &IAudioGroupManager::Master)
        .Property("Music", &IAudioGroupManager::Music)
        .Property("Sounds", &IAudioGroupManager::Sounds)
        .Property("Ambients", &IAudioGroupManager::Ambients);
}

void AudioGroupManager::Describe(Type<AudioGroupManager>& type)
{
    type.Base<IAudioGroupManager>().StaticProperty("Instance", &AudioGroupManager::Instance);
}

} // namespace OrvelEngine::Audio
