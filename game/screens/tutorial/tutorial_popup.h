#pragma once

#include "game/screens/tutorial/scene_animation.h"

namespace OrvelEngine
{
class LocaleGroup;
}

namespace Game::TutorialSystem::Animations
{

namespace Ui
{
class TutorialPopupView;
}

/// A text beside the action. A scene keeps its one popup node from step to step.
class TutorialPopup final : public SceneAnimation
{
public:
    static constexpr const char* PopupObjectName = "tutorial_popup";

    static void Describe(Type<TutorialPopup>& type);

    TutorialPopup(IAnimationHandler& animationHandler, std::shared_ptr<LocaleGroup> locale);

    /// The view, which only a popup with a `Parent` has, becomes the last target.
    bool ApplySettings() override;
    void Start() override;
    void Destroy() override;

    /// The path of the node that it is put under.
    std::string Parent;
    /// From the centre of the parent; or, in height only, from that of the one target that the scene's script adds.
    Vector2 Position;
    std::string MessageId;

private:
    bool CheckSettings() const;
    bool PlaceViewUnder(Node& parent);

    Ref<Ui::TutorialPopupView> view;
    std::shared_ptr<LocaleGroup> locale;
};

} // namespace Game::TutorialSystem::Animations
