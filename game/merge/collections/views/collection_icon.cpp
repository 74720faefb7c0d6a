/*
 * Shows one collection as a cover in one of three looks: locked, unlocked with progress or a
 * completed mark, or a bare overview. `SetCollection` loads the picture itself, while
 * `AssignCollection` clears it and waits for its caller to report the loading. Both end in
 * `UpdateCollectionInfo`, which switches the panels.
 */
#include "game/merge/collections/views/collection_icon.h"

#include "platform/text/format.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Game::Collections
{

void CollectionIcon::Describe(Type<CollectionIcon>& type)
{
    using Self = CollectionIcon;
    type.Base<Component>()
        .Field("button", &Self::button)
        .Field("image", &Self::image)
        .Field("captionPanel", &Self::captionPanel)
        .Field("progressPanel", &Self::progressPanel)
        .Field("completedPanel", &Self::completedPanel)
        .Field("captionText", &Self::captionText)
        .Field("slider", &Self::slider)
        .Field("progressText", &Self::progressText)
        .Field("lockPanel", &Self::lockPanel)
        .Field("lockText", &Self::lockText)
        .Field("spinner", &Self::spinner)
        .Field("lockedObjects", &Self::lockedObjects)
        .Property("Collection", &Self::Collection);
    References::Optional(type, {"button"});
}

void CollectionIcon::OnCreate()
{
    if (button)
    {
        // `onClick` is read at the time of the click, so `OneTimeInit` may follow the creation of
        // the icon.
        button->OnClick.AddListener(this, [this] { onClick(*this); });
    }
}

void CollectionIcon::OneTimeInit(std::shared_ptr<LocaleGroup> sceneStrings, ClickHandler clickHandler)
{
    strings = std::move(sceneStrings);
    onClick = std::move(clickHandler);
}

void CollectionIcon::SetCollection(ICollection& value, bool overview)
{
    collection = &value;
    spinner->Hide();
    picture.Show(*image, value.ImageResKey());
    UpdateCollectionInfo(overview);
}

void CollectionIcon::AssignCollection(ICollection* value)
{
    collection = value;
    // An icon is reused for other collections, so the previous picture is removed before the new
    // texts appear. With null, the picture is cleared and the texts are left alone.
    OnIconResourceUnLoaded();
    UpdateInfo();
}

void CollectionIcon::UpdateInfo()
{
    if (collection)
    {
        UpdateCollectionInfo(false);
    }
}

void CollectionIcon::OnIconResourceLoaded()
{
    spinner->Hide();
    // Needs an assigned collection, as the picture's key comes from it.
    image->SetSprite(collection->ImageResKey(), "", ResourceSystem::ResourceType::Sprite);
}

void CollectionIcon::OnIconResourceUnLoaded()
{
    spinner->Hide();
    image->ResetSprite();
}

// An overview counts as neither locked nor listed, so just the caption panel stays on. Otherwise
// exactly one of the lock, progress and completed panels is active. The lock and progress texts
// need the strings from `OneTimeInit`.
void CollectionIcon::UpdateCollectionInfo(bool overview)
{
    const bool locked = !overview && !collection->Unlocked();
    const bool listed = !overview && !locked;
    for (const auto& effects : lockedObjects)
    {
        effects->SetEnabled(locked);
    }
    captionPanel->SetActive(!locked);
    captionText->SetText(locked ? std::string() : collection->Caption());
    lockPanel->SetActive(locked);
    completedPanel->SetActive(listed && collection->Completed());
    progressPanel->SetActive(listed && !collection->Completed());

    if (locked)
    {
        lockText->SetText(Format(strings->GetString("LOCK_INFO"), collection->UnlockLevel()));
    }
    else if (progressPanel->ActiveSelf())
    {
        // With 4 of 6 cards found, the slider runs from 0 to 6 and stands at 4.
        const auto [opened, total] = collection->Progress();
        slider->SetRange(0, static_cast<float>(total));
        slider->SetValue(static_cast<float>(opened));
        progressText->SetText(Format(strings->GetString("PROGRESS"), opened, total));
    }
}

} // namespace Game::Collections
