/*
 * Reads where a portrait group's layout puts its emotions, and draws one of them over the
 * portrait. ReadEmotionOffsets turns layout positions into offsets from the portrait, and
 * EmotionOverlay::Show turns such an offset into anchors on a child node. Show takes the group and
 * the size from the portrait, so that has to show its sprite before an emotion can be placed on
 * it.
 */
#include "game/screens/conversations/portrait.h"

#include "engine/resources/res_manager_provider.h"
#include "engine/ui/widgets/flip_image.h"
#include "platform/graphics/sprite.h"
#include "platform/text/strings.h"

namespace Game::Windows::Common
{

using namespace ResourceSystem;
using OrvelEngine::UI::OrvelImage;

IResManager<IGraphGroupResource>& PortraitGroups()
{
    return *ResManagerProvider::Get<IGraphGroupResource>(ResourceType::UISprite);
}

std::optional<EmotionOffsets> ReadEmotionOffsets(const std::string& group, const std::string& portraitName)
{
    const auto resource = PortraitGroups().GetResource(group);
    const LayoutPositions* layout = resource ? resource->Layout() : nullptr;
    const Vector2* origin = layout ? FindValue(*layout, portraitName) : nullptr;
    if (!origin)
    {
        return std::nullopt;
    }
    EmotionOffsets offsets;
    for (const auto& [name, position] : *layout)
    {
        if (!Strings::EqualsIgnoreCase(name, portraitName))
        {
            // A portrait at (100, 50) and an emotion at (130, 90) give the offset (30, 40).
            offsets[name] = position - *origin;
        }
    }
    return offsets;
}

std::vector<std::string> ReadEmotionNames(const std::string& group, const std::string& portraitName)
{
    const auto resource = PortraitGroups().GetResource(group);
    const LayoutPositions* layout = resource ? resource->Layout() : nullptr;
    std::vector<std::string> names;
    if (!layout)
    {
        return names;
    }
    for (const auto& [name, position] : *layout)
    {
        if (!Strings::EqualsIgnoreCase(name, portraitName))
        {
            names.push_back(name);
        }
    }
    return names;
}

std::optional<Vector2> SpriteSizeOf(const OrvelImage& image)
{
    const auto loaded = image.GetLoadedSprite();
    return loaded && loaded->Sprite ? std::optional(loaded->Sprite->Size()) : std::nullopt;
}

EmotionOverlay::EmotionOverlay(OrvelImage& portrait, bool mirrored) : portrait(&portrait), mirrored(mirrored)
{
    Node& node = Node::Create("emotion", &portrait.GetNode());
    node.SetActive(false);
    node.SetLayer(portrait.GetNode().Layer());
    image = &node.AddComponent<OrvelImage>();
    image->GetImage().SetRaycastTarget(false);
    if (mirrored)
    {
        node.AddComponent<OrvelEngine::UI::FlipImage>();
    }
}

void EmotionOverlay::Show(const std::string& emotion, Vector2 offset)
{
    image->SetSprite(emotion, portrait->Group(), ResourceType::UISprite);
    const std::optional<Vector2> whole = SpriteSizeOf(*portrait);
    const std::optional<Vector2> size = SpriteSizeOf(*image);
    // Without both sizes the place can't be computed, so the overlay is hidden.
    if (!whole || !size)
    {
        Hide();
        return;
    }
    if (mirrored)
    {
        // Measured from the other edge: on a portrait 200 wide, an emotion 50 wide at 30 moves to
        // 200 - (30 + 50) = 120.
        offset.x = whole->x - (offset.x + size->x);
    }
    RectTransform& rect = image->GetImage().GetRectTransform();
    const Vector2 toFraction(1 / whole->x, 1 / whole->y);
    rect.SetAnchors(offset * toFraction, (offset + *size) * toFraction);
    // Zero offsets pin the edges to the anchors. In the example above these span 0.6 to 0.85 of
    // the width, whatever size the portrait is shrunk to.
    rect.SetOffsets({}, {});
    image->GetNode().SetActive(true);
}

void EmotionOverlay::Hide()
{
    if (image)
    {
        image->ResetSprite();
        image->GetNode().SetActive(false);
    }
}

void EmotionOverlay::Destroy()
{
    if (image)
    {
        image->GetNode().SetActive(false);
        image->GetNode().Destroy();
    }
}

} // namespace Game::Windows::Common
