#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"

#include <string>

namespace Game::UI
{

/// The sign of waiting: an image that runs through the sprites "0", "1"... of a loaded group, or turns when there is
/// one frame. It starts hidden, and while hidden leaves the image to its owner.
class ImageSpinner final : public Component
{
public:
    static void Describe(Type<ImageSpinner>& type);

    void Show();
    /// Empties the image and gives it its colour back.
    void Hide();
    bool IsVisible() const { return visible; }

    Color ImageColor() const { return outputImage->GetImage().GetColor(); }
    void SetImageColor(Color value) { outputImage->GetImage().SetColor(value); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool CheckImage() const;
    void UpdateImage(float elapsed);

    Ref<OrvelImage> outputImage;
    std::string spinnerResGroup;
    ResourceSystem::ResourceType spinnerResType = ResourceSystem::ResourceType::UISprite;
    int frames = 1;
    /// Seconds for each frame.
    float loopTime = 1;
    Color color = Color::White();

    bool visible = false;
    float timer = 0;
    int lastFrame = -1;
    Color defImageColor;
    /// Keeps a stalled frame from making the spinner jump.
    float maxFrameTime = 0;
};

} // namespace Game::UI
