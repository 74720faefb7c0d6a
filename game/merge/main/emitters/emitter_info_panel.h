#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/ui_component.h"

namespace Platform
{
class LinearLayoutGroup;
}

namespace Game::MergeGames::Common
{
class BaseBoardItem;
class MergeGameSettingsAbstract;
} // namespace Game::MergeGames::Common

namespace Game::MergeGames::MergeGame
{

struct EmitterConfig;

/// A row of the items that an emitter drops, with an arrow that points at a copy of that emitter. The panel is as wide
/// as the row may reach; the arrow and the row are its children.
class EmitterInfoPanel final : public UiComponent
{
public:
    static void Describe(Type<EmitterInfoPanel>& type);

    void OneTimeInit(const Common::MergeGameSettingsAbstract& boardSettings);
    /// The emitter is on `sourceCanvas`; the panel, and the copy that it makes, are on `targetCanvas`.
    void ShowEmitterItems(const EmitterConfig& config, const RectTransform& emitterTransform,
                          const Canvas& sourceCanvas, const Canvas& targetCanvas);

protected:
    void OnDestroy() override;

private:
    /// Gives the width that the row needs.
    float CreateItems(const EmitterConfig& config);
    void PlaceItemsUnderArrow(float width);

    Ref<Node> arrow;
    Ref<Common::BaseBoardItem> itemTemplate;
    Ref<LinearLayoutGroup> itemsGroup;
    /// Of the panel, from the top of the emitters' parent.
    Vector2 arrowOffset;

    Ref<const Common::MergeGameSettingsAbstract> settings;
    Ref<Node> emitterClone;
};

} // namespace Game::MergeGames::MergeGame
