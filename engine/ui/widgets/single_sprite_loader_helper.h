#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/recipient.h"
#include "platform/objects/component.h"

#include <string>

namespace OrvelEngine::UI
{

/// Loads one single sprite for the OrvelImage beside it, and holds it until Unload or its own destruction.
class SingleSpriteLoaderHelper final : public Component
{
public:
    static void Describe(Type<SingleSpriteLoaderHelper>& type);

    ~SingleSpriteLoaderHelper() override;

    const std::string& GroupName() const { return groupName; }
    const std::string& SpriteName() const { return spriteName; }

    void Load();
    void Unload();
    /// Empties the image and makes it forget its names.
    void ResetImage();

private:
    std::string Key() const { return groupName + ":" + spriteName; }

    std::string groupName;
    std::string spriteName;
    /// Set while the sprite is held. It outlasts the component's identity, which has expired in the destructor.
    ResourceSystem::Recipient recipient;
};

} // namespace OrvelEngine::UI
