#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "platform/ui/controls/selectable.h"

#include <memory>
#include <string>

namespace OrvelEngine::UI
{

/// What OrvelButton and OrvelToggle share: the sprites of the other states, named in the group of the control's own
/// image, and the sound of a press.
class SpriteStateControl : public virtual Object
{
public:
    static void Describe(Type<SpriteStateControl>& type);

    // A new name takes effect at the next ApplySprite.
    const std::string& HighlightedSpriteName() const { return highlighted.name; }
    void SetHighlightedSpriteName(std::string name) { highlighted.name = std::move(name); }
    const std::string& PressedSpriteName() const { return pressed.name; }
    void SetPressedSpriteName(std::string name) { pressed.name = std::move(name); }
    const std::string& DisabledSpriteName() const { return disabled.name; }
    void SetDisabledSpriteName(std::string name) { disabled.name = std::move(name); }

    /// Has ApplySprite run on the next enabling or frame.
    void SetDirty() { isDirty = true; }
    /// Looks the state sprites up among the loaded resources. Only a control that swaps sprites has any.
    virtual void ApplySprite() = 0;

    /// Played on a press; empty for none.
    std::string soundClick;

protected:
    void ApplyIfDirty();
    /// Gives the sprite swap for the group of `image`. While that group is not loaded the sprites stay as they were.
    SpriteState ResolveStateSprites(const OrvelImage* image);
    /// Null for a state that shows the image's own sprite.
    std::shared_ptr<ResourceSystem::LoadedSprite> SpriteOf(SelectionState state) const;
    void PlaySoundClick() const;

private:
    struct StateSprite
    {
        std::string name;
        std::shared_ptr<ResourceSystem::LoadedSprite> loaded;
    };

    StateSprite highlighted;
    StateSprite pressed;
    StateSprite disabled;
    bool isDirty = true;
};

} // namespace OrvelEngine::UI
