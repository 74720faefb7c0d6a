/*
 * Shows a step's message in a popup node that the scene reuses. ApplySettings checks the settings,
 * runs the scene's script and then has PlaceViewUnder find or create the view, still hidden. Start
 * fills, places and shows it, and Destroy hides it and lets go of it. After Destroy, Start does
 * nothing until ApplySettings has set the view again.
 */
#include "game/screens/tutorial/tutorial_popup.h"

#include "engine/persistence/locale/locale_group.h"
#include "engine/scenes/animation/animation_handler.h"
#include "game/screens/tutorial/tutorial_helper.h"
#include "game/screens/tutorial/tutorial_views.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::TutorialSystem::Animations
{

namespace
{

constexpr float PopScale = 0.9f;
constexpr float PopTime = 0.4f;

} // namespace

void TutorialPopup::Describe(Type<TutorialPopup>& type)
{
    type.Base<SceneAnimation>()
        .Constructor<IAnimationHandler&, std::shared_ptr<LocaleGroup>>()
        .Field("Parent", &TutorialPopup::Parent)
        .Field("Position", &TutorialPopup::Position)
        .Field("MessageId", &TutorialPopup::MessageId);
}

TutorialPopup::TutorialPopup(IAnimationHandler& animationHandler, std::shared_ptr<LocaleGroup> locale)
    : SceneAnimation(animationHandler), locale(std::move(locale))
{
}

bool TutorialPopup::ApplySettings()
{
    if (!FindScene() || !CheckSettings() || !CallSceneScript())
    {
        return false;
    }
    if (!Parent.empty())
    {
        Node* parent = TutorialHelper::TrySearchTargetObject(*Scene(), Parent, true);
        if (!parent || !PlaceViewUnder(*parent))
        {
            return false;
        }
    }
    // Without a Parent there is no view, and only targets from the scene's script can make this
    // true.
    return !Targets().empty();
}

void TutorialPopup::Start()
{
    if (!view)
    {
        return;
    }
    view->SetText(locale ? locale->GetString(MessageId) : MessageId);
    // Two targets mean one from the script, at the front, and the popup's own node, which is added
    // last. With any other count the popup is placed from the centre of its parent.
    if (Targets().size() == 2 && Targets().front())
    {
        view->SetPosition(*Targets().front(), Position);
    }
    else
    {
        view->SetPosition(Position);
    }
    view->SetScale(PopScale);
    view->SetVisible(true);
    const Tween pop = Tween::Value(view.Get(), PopScale, 1.0f, PopTime, {view.Get(), &Ui::TutorialPopupView::SetScale});
    animationHandler->RegisterEx(pop.Ease(Ease::OutBack));
}

void TutorialPopup::Destroy()
{
    if (view)
    {
        // The node is hidden rather than destroyed, so that the next popup can find it by name.
        view->SetVisible(false);
    }
    view = nullptr;
}

bool TutorialPopup::CheckSettings() const
{
    const char* fault = !canvas             ? "Canvas is not found"
                        : MessageId.empty() ? "MessageId is null or empty"
                        : Template.empty()  ? "Template path is null or empty"
                                            : nullptr;
    if (fault)
    {
        Logger().Error(fault);
    }
    return !fault;
}

bool TutorialPopup::PlaceViewUnder(Node& parent)
{
    // The name serves as a path here, so it must not contain "/", "." or "#". A scene's first
    // popup finds no node, which is no error, hence no log.
    const Node* existing = TutorialHelper::TrySearchTargetObject(*Scene(), PopupObjectName, false);
    view = existing ? existing->GetComponent<Ui::TutorialPopupView>() : CreateView<Ui::TutorialPopupView>(parent);
    if (!view)
    {
        return false;
    }
    Node& node = view->GetNode();
    node.SetName(PopupObjectName);
    view->SetVisible(false);
    node.SetParent(&parent, false);
    AddTarget(node);
    return true;
}

} // namespace Game::TutorialSystem::Animations
