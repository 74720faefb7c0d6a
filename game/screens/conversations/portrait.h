#pragma once

// A character's portrait is the sprite of that name in a UI group. The group's other sprites are emotions, which are
// drawn over it where the group's layout list puts them.

#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/ui/widgets/orvel_image.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Windows::Common
{

inline constexpr std::string_view PortraitGroupPrefix = "portrait_";
inline constexpr std::string_view DefaultEmotionKey = "default";

/// From the portrait's lower left corner to each emotion's.
using EmotionOffsets = IgnoreCaseMap<Vector2>;
/// By portrait group.
using EmotionOffsetsCache = IgnoreCaseMap<EmotionOffsets>;

ResourceSystem::IResManager<ResourceSystem::IGraphGroupResource>& PortraitGroups();

/// For a loaded group. Nothing when it has no layout list, or the portrait is not in that.
std::optional<EmotionOffsets> ReadEmotionOffsets(const std::string& group, const std::string& portraitName);
/// The names in a loaded group's layout list other than the portrait's, in the list's order, whether or not the
/// portrait is in it.
std::vector<std::string> ReadEmotionNames(const std::string& group, const std::string& portraitName);

inline bool IsDefaultEmotion(std::string_view emotion)
{
    return emotion.empty() || emotion == DefaultEmotionKey;
}

/// The child "emotion" of a portrait. It is anchored in fractions of the portrait, and so follows its size.
class EmotionOverlay
{
public:
    /// It starts hidden. A `mirrored` one suits a portrait that is drawn flipped.
    EmotionOverlay(OrvelEngine::UI::OrvelImage& portrait, bool mirrored);

    /// Shows a sprite of the portrait's group.
    void Show(const std::string& emotion, Vector2 offset);
    void Hide();
    void Destroy();

private:
    Ref<OrvelEngine::UI::OrvelImage> portrait;
    Ref<OrvelEngine::UI::OrvelImage> image;
    bool mirrored;
};

/// The size of the sprite that an image shows; nothing while it shows none.
std::optional<Vector2> SpriteSizeOf(const OrvelEngine::UI::OrvelImage& image);

} // namespace Game::Windows::Common
