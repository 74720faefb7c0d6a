#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/text/text.h"

#include <string>

namespace Game::TutorialSystem::Animations::Ui
{

/// The root of the pointing hand's template.
class TutorialHandView final : public UiComponent
{
public:
    static void Describe(Type<TutorialHandView>& type);

    /// Its pivot is the fingertip.
    RectTransform& Hand() const { return *hand; }
    void SetVisibleFocus(bool visible) { focus->GetNode().SetActive(visible); }
    void SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }

private:
    Ref<RectTransform> focus;
    Ref<RectTransform> hand;
    Ref<CanvasGroup> canvasGroup;
};

/// The root of the text popup's template.
class TutorialPopupView final : public UiComponent
{
public:
    static void Describe(Type<TutorialPopupView>& type);

    void SetText(const std::string& text) { message->SetText(text); }
    void SetVisible(bool visible) { GetNode().SetActive(visible); }
    void SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }
    void SetScale(float scale) { GetNode().SetLocalScale(Vector3::Uniform(scale)); }

    /// At the centre of the parent, then moved by `offset` in its own space: along its own axes, in its own units.
    void SetPosition(Vector2 offset);
    /// Level with a point at an offset from the centre of `target`; it does not move sideways.
    void SetPosition(const Node& target, Vector2 offset);

private:
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> message;
};

/// The world position of a point at an offset from the centre of a node's rectangle.
Vector3 WorldCenterOf(const Node& node, Vector2 offset = {});

} // namespace Game::TutorialSystem::Animations::Ui
