/*
 * Places the tutorial views in world space and binds the parts of their templates to fields.
 */
#include "game/screens/tutorial/tutorial_views.h"

#include "platform/types/type.h"

namespace Game::TutorialSystem::Animations::Ui
{

void TutorialHandView::Describe(Type<TutorialHandView>& type)
{
    type.Base<UiComponent>()
        .Field("focus", &TutorialHandView::focus)
        .Field("hand", &TutorialHandView::hand)
        .Field("canvasGroup", &TutorialHandView::canvasGroup);
}

void TutorialPopupView::Describe(Type<TutorialPopupView>& type)
{
    type.Base<UiComponent>()
        .Field("canvasGroup", &TutorialPopupView::canvasGroup)
        .Field("message", &TutorialPopupView::message);
}

void TutorialPopupView::SetPosition(Vector2 offset)
{
    Node& node = GetNode();
    node.SetPosition(WorldCenterOf(*node.Parent()));
    // TransformPoint applies the node's own scale, so TutorialPopup::Start calls this before it
    // sets the scale to 0.9, which would shorten an offset of 100 to 90.
    node.SetPosition(node.TransformPoint({offset.x, offset.y, 0}));
}

void TutorialPopupView::SetPosition(const Node& target, Vector2 offset)
{
    Vector3 position = GetNode().Position();
    position.y = WorldCenterOf(target, offset).y;
    GetNode().SetPosition(position);
}

Vector3 WorldCenterOf(const Node& node, Vector2 offset)
{
    const RectTransform* rect = RectTransform::Of(&node);
    // The centre is measured from the pivot: a rectangle 100 wide with its pivot on the left edge
    // has its centre at 50, and an offset of 10 makes that 60. A node without a rectangle counts
    // from its origin.
    const Vector2 point = (rect ? rect->LocalRect().Center() : Vector2()) + offset;
    return node.TransformPoint({point.x, point.y, 0});
}

} // namespace Game::TutorialSystem::Animations::Ui
