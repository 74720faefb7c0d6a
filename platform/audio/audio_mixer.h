#pragma once

#include "platform/core/object.h"
#include "platform/json/json_fwd.h"
#include "platform/types/result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// A bus that sources play into. Its volume applies on top of its parent's.
class AudioMixerGroup : public virtual Object
{
public:
    static void Describe(Type<AudioMixerGroup>& type);

    const std::string& Name() const { return name; }
    /// The linear factor of this group and all above it.
    float Gain() const;

private:
    friend class AudioMixer;

    std::string name;
    std::string volumeParameter;
    float decibels = 0;
    std::shared_ptr<AudioMixerGroup> parent;
};

/// A tree of groups whose volumes are set, in decibels, through named parameters.
class AudioMixer : public virtual Object
{
public:
    /// A group at or below this volume is silent.
    static constexpr float SilentDecibels = -80;

    /// Reads `{"groups": [{"name", "parent", "volumeParameter", "decibels"}]}`, parents first.
    static Result<std::shared_ptr<AudioMixer>> FromJson(const Json& json);

    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    /// False when no group exposes the parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    AudioMixerGroup* FindByParameter(std::string_view parameter) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
};

} // namespace Platform
