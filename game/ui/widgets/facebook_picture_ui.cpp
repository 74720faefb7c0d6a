/*
 * Keeps an image and its mask hidden until the profile picture has a sprite, then shows both.
 * OnCreate finds the picture and subscribes to its sprite event; that event and OnEnable both lead
 * to ApplyFacebookPhoto, which does nothing while the sprite is missing.
 */
#include "game/ui/widgets/facebook_picture_ui.h"

#include "engine/core/container.h"
#include "engine/online/social/facebook.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/masks.h"

namespace Game::UI
{

void FacebookPictureUi::Describe(Type<FacebookPictureUi>& type)
{
    type.Field("fbPucture", &FacebookPictureUi::fbPucture).Field("photoMask", &FacebookPictureUi::photoMask);
}

void FacebookPictureUi::OnCreate()
{
    // Either the service or its profile may be absent. `userPicture` then stays unset, and the
    // other methods check for that.
    if (auto* facebook = Container::TryGet<OrvelEngine::Social::IFacebook>(); facebook && facebook->Profile())
    {
        userPicture = facebook->Profile()->Picture();
    }
    fbPucture->GetNode().SetActive(false);
    photoMask->SetEnabled(false);
    if (userPicture)
    {
        userPicture->OnSpriteCreated().AddListener(this, &FacebookPictureUi::ApplyFacebookPhoto);
    }
}

void FacebookPictureUi::OnEnable()
{
    // Picks up a sprite that already existed when the listener was added, for which the event may
    // not come again.
    ApplyFacebookPhoto();
}

void FacebookPictureUi::OnDestroy()
{
    if (userPicture)
    {
        userPicture->OnSpriteCreated().RemoveListener({this, &FacebookPictureUi::ApplyFacebookPhoto}, true);
    }
}

void FacebookPictureUi::ApplyFacebookPhoto()
{
    if (!userPicture || !fbPucture)
    {
        return;
    }
    auto sprite = userPicture->GetSprite();
    if (!sprite)
    {
        return;
    }
    photoMask->SetEnabled(true);
    fbPucture->GetNode().SetActive(true);
    Graphic& image = fbPucture->GetImage();
    Color color = image.GetColor();
    // Only the alpha is raised to full; the tint set on the image is kept.
    color.a = 1;
    image.SetColor(color);
    fbPucture->SetSprite(std::move(sprite));
}

} // namespace Game::UI
