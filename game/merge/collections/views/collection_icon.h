#pragma once

#include "engine/media/effects/shader_effects.h"
#include "engine/persistence/locale/locale_group.h"
#include "game/economy/collection_interfaces.h"
#include "game/merge/collections/views/picture_loader.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/text/text.h"

namespace Game::Collections
{

/// The cover of a collection, with its progress or the level that unlocks it.
class CollectionIcon final : public Component
{
public:
    using ClickHandler = Callback<void(CollectionIcon&)>;

    static void Describe(Type<CollectionIcon>& type);

    /// An icon that only gives overviews needs neither.
    void OneTimeInit(std::shared_ptr<LocaleGroup> sceneStrings, ClickHandler clickHandler);

    ICollection* Collection() const { return collection; }
    /// Loads the picture at once. An overview has only that and the caption.
    void SetCollection(ICollection& value, bool overview);
    /// Leaves the loading to the caller, who then calls `WaitLoading` or `OnIconResourceLoaded`.
    void AssignCollection(ICollection* value);
    void UpdateInfo();

    void WaitLoading() { spinner->Show(); }
    void OnIconResourceLoaded();
    void OnIconResourceUnLoaded();

protected:
    void OnCreate() override;

private:
    void UpdateCollectionInfo(bool overview);

    /// May be empty.
    Ref<Button> button;
    Ref<UI::OrvelImage> image;
    Ref<Node> captionPanel;
    Ref<Node> progressPanel;
    Ref<Node> completedPanel;
    Ref<Text> captionText;
    Ref<Slider> slider;
    Ref<Text> progressText;
    Ref<Node> lockPanel;
    Ref<Text> lockText;
    Ref<UI::ImageSpinner> spinner;
    /// Enabled while the collection is shown locked.
    std::vector<Ref<Effects::ShaderEffects>> lockedObjects;

    Ref<ICollection> collection;
    PictureLoader picture;
    std::shared_ptr<LocaleGroup> strings;
    ClickHandler onClick;
};

} // namespace Game::Collections
