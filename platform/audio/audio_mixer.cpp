/*
 * Builds a tree of volume groups from JSON and works out a group's linear gain by walking up
 * through its parents. FromJson links each group to a parent that is already in the list, which
 * rules out cycles; Gain, being recursive, would never return from one. Nothing caches a gain:
 * SetFloat changes a group's decibels, and the next call of Gain on it or a group below it takes
 * them in.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{

struct GroupModel
{
    std::string name;
    std::string parent;
    std::string volumeParameter;
    float decibels = 0;

    void MapJson(JsonMapper& json)
    {
        json.Member("name", name)
            .Member("parent", parent)
            .Member("volumeParameter", volumeParameter)
            .Member("decibels", decibels);
    }
};

struct MixerModel
{
    std::vector<GroupModel> groups;

    void MapJson(JsonMapper& json) { json.Member("groups", groups); }
};

} // namespace

void AudioMixerGroup::Describe(Type<AudioMixerGroup>& type)
{
    type.Property("Name", &AudioMixerGroup::Name).Property("Gain", &AudioMixerGroup::Gain);
}

float AudioMixerGroup::Gain() const
{
    // 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10. At -80 dB the formula would still give
    // 0.0001, so the silent case is set to 0 outright.
    const float own = decibels > AudioMixer::SilentDecibels ? std::pow(10.0F, decibels / 20) : 0;
    // Factors multiply where decibels would add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
    // 0.01.
    return parent ? own * parent->Gain() : own;
}

Result<std::shared_ptr<AudioMixer>> AudioMixer::FromJson(const Json& json)
{
    const Result<MixerModel> model = Platform::FromJson<MixerModel>(json);
    if (!model)
    {
        return Failure{model.Error()};
    }
    auto mixer = std::make_shared<AudioMixer>();
    for (const GroupModel& source : model->groups)
    {
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = source.name;
        group->volumeParameter = source.volumeParameter;
        group->decibels = source.decibels;
        // Looked up before the group itself joins the list, so a group cannot become its own
        // parent. An unknown name fails the whole mixer instead of leaving the group at the top.
        group->parent = mixer->FindGroup(source.parent);
        if (!group->parent && !source.parent.empty())
        {
            return Failure{
                Format("The mixer group '{0}' must come after its parent '{1}'", source.name, source.parent)};
        }
        mixer->groups.push_back(std::move(group));
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    // Among groups of the same name, the first in the JSON is found.
    const auto found = std::ranges::find(groups, name, &AudioMixerGroup::name);
    return found != groups.end() ? *found : nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    AudioMixerGroup* group = FindByParameter(parameter);
    if (group != nullptr)
    {
        group->decibels = decibels;
    }
    return group != nullptr;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    const AudioMixerGroup* group = FindByParameter(parameter);
    return group != nullptr ? std::optional(group->decibels) : std::nullopt;
}

AudioMixerGroup* AudioMixer::FindByParameter(std::string_view parameter) const
{
    // When several groups share a parameter, only the first follows SetFloat and answers GetFloat.
    const auto found = std::ranges::find(groups, parameter, &AudioMixerGroup::volumeParameter);
    return found != groups.end() ? found->get() : nullptr;
}

} // namespace Platform
