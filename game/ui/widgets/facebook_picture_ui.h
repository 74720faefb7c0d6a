#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"

namespace OrvelEngine::Social::Internal
{
class IUserPicture;
}

namespace Game::UI
{

/// Shows the player's social-network photo once it has loaded, inside its mask; until then nothing of it shows.
class FacebookPictureUi final : public Component
{
public:
    static void Describe(Type<FacebookPictureUi>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ApplyFacebookPhoto();

    Ref<OrvelEngine::UI::OrvelImage> fbPucture;
    Ref<MaskBase> photoMask;
    Ref<OrvelEngine::Social::Internal::IUserPicture> userPicture;
};

} // namespace Game::UI
