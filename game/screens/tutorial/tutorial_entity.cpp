/*
 * Implements the steps that a tutorial shows, each one a named list of animations started and
 * destroyed together. The button step also listens to buttons found under the animations' targets,
 * and a click on one asks the tutorial to hide, which comes back to the step's own `Hide`. The
 * merge game step has no such trigger, so its end has to come from outside.
 */
#include "game/screens/tutorial/tutorial_entity.h"

#include "engine/core/logger.h"
#include "engine/ui/widgets/orvel_button.h"
#include "game/screens/tutorial/tutorial.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::TutorialSystem
{

void IAnimation::Describe(Type<IAnimation>& type)
{
    type.Property("Scene", &IAnimation::Scene)
        .Property("Targets", &IAnimation::Targets)
        .Method("ApplySettings", &IAnimation::ApplySettings)
        .Method("Start", &IAnimation::Start)
        .Method("Destroy", &IAnimation::Destroy);
}

void ITutorialEntity::Describe(Type<ITutorialEntity>& type)
{
    type.Property("Name", &ITutorialEntity::Name)
        .Property("Animations", &ITutorialEntity::Animations)
        .Property("Valid", &ITutorialEntity::Valid)
        .Method("ContainsTarget", &ITutorialEntity::ContainsTarget)
        .Method("Show", &ITutorialEntity::Show)
        .Method("Hide", &ITutorialEntity::Hide);
}

TutorialEntityBase::TutorialEntityBase(std::string name, AnimationList animations)
    : name(std::move(name)), animations(std::move(animations))
{
}

// Compares the nodes themselves, so a child of a target doesn't count. A null `target` gives
// false, even if one of the target references is null.
bool TutorialEntityBase::ContainsTarget(const Node* target) const
{
    const auto pointsAtTarget = [target](const auto& animation) {
        return std::ranges::any_of(animation->Targets(), [target](const auto& node) { return node.Get() == target; });
    };
    return target && std::ranges::any_of(animations, pointsAtTarget);
}

void TutorialEntityBase::Show()
{
    for (const auto& animation : animations)
    {
        animation->Start();
    }
}

void TutorialEntityBase::Hide()
{
    for (const auto& animation : animations)
    {
        animation->Destroy();
    }
}

void TutorialEntityButton::Describe(Type<TutorialEntityButton>& type)
{
    type.Base<ITutorialEntity>().Constructor<std::string, AnimationList, ITutorial*>();
}

// The targets are read once, here, so the animations must have theirs before the step is built; a
// target added later gets no listener. Without a single button the step is marked invalid.
TutorialEntityButton::TutorialEntityButton(std::string name, AnimationList animations, ITutorial* tutorial)
    : TutorialEntityBase(std::move(name), std::move(animations)), tutorial(tutorial)
{
    for (const auto& animation : Animations())
    {
        for (const Ref<Node>& target : animation->Targets())
        {
            if (auto* button = target ? target->GetComponentInChildren<OrvelEngine::UI::OrvelButton>() : nullptr)
            {
                buttons.emplace_back(button);
            }
        }
    }
    SetValid(!buttons.empty());
    if (buttons.empty())
    {
        ConsoleLogger(typeid(*this)).Error("Buttons is not found");
    }
}

void TutorialEntityButton::Show()
{
    for (const auto& button : buttons)
    {
        if (button)
        {
            button->onPointerClickEvent.AddListener(this, &TutorialEntityButton::HideAction);
        }
    }
    TutorialEntityBase::Show();
}

void TutorialEntityButton::Hide()
{
    for (const auto& button : buttons)
    {
        if (button)
        {
            button->onPointerClickEvent.RemoveListener(this, &TutorialEntityButton::HideAction);
        }
    }
    TutorialEntityBase::Hide();
}

// `Tutorial::Hide` removes this listener and drops its reference to the step, possibly the last
// one, so no member may be used after the call.
void TutorialEntityButton::HideAction()
{
    if (tutorial)
    {
        tutorial->Hide();
    }
}

void TutorialEntityMergeGame::Describe(Type<TutorialEntityMergeGame>& type)
{
    type.Base<ITutorialEntity>().Constructor<std::string, AnimationList>();
}

// One animation is enough to be valid, whether or not it has targets.
TutorialEntityMergeGame::TutorialEntityMergeGame(std::string name, AnimationList animations)
    : TutorialEntityBase(std::move(name), std::move(animations))
{
    SetValid(!Animations().empty());
}

} // namespace Game::TutorialSystem
