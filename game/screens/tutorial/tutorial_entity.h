#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/node.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::UI
{
class OrvelButton;
}

namespace Game::TutorialSystem
{

class ITutorial;

/// One visible part of a tutorial step.
class IAnimation : public virtual Object
{
public:
    static void Describe(Type<IAnimation>& type);

    /// The root of the scene that it is shown in, and what it points at. `ApplySettings` finds both.
    virtual Node* Scene() const = 0;
    virtual const std::vector<Ref<Node>>& Targets() const = 0;

    /// False when something that it needs is missing.
    virtual bool ApplySettings() = 0;
    virtual void Start() = 0;
    virtual void Destroy() = 0;
};

using AnimationList = std::vector<std::shared_ptr<IAnimation>>;

/// A tutorial step.
class ITutorialEntity : public virtual Object
{
public:
    static void Describe(Type<ITutorialEntity>& type);

    virtual const std::string& Name() const = 0;
    virtual const AnimationList& Animations() const = 0;
    virtual bool ContainsTarget(const Node* target) const = 0;
    virtual bool Valid() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// A step that starts its animations when it is shown and destroys them when it is hidden.
class TutorialEntityBase : public ITutorialEntity
{
public:
    const std::string& Name() const override { return name; }
    const AnimationList& Animations() const override { return animations; }
    bool ContainsTarget(const Node* target) const override;
    bool Valid() const override { return valid; }
    void Show() override;
    void Hide() override;

protected:
    TutorialEntityBase(std::string name, AnimationList animations);

    void SetValid(bool value) { valid = value; }

private:
    std::string name;
    AnimationList animations;
    bool valid = false;
};

/// A step that is completed by pressing one of the buttons that it points at.
class TutorialEntityButton final : public TutorialEntityBase
{
public:
    static void Describe(Type<TutorialEntityButton>& type);

    /// The animations must have found their targets already.
    TutorialEntityButton(std::string name, AnimationList animations, ITutorial* tutorial);

    void Show() override;
    void Hide() override;

private:
    void HideAction();

    std::vector<Ref<OrvelEngine::UI::OrvelButton>> buttons;
    Ref<ITutorial> tutorial;
};

/// A step on a merge board, which only the scripts complete.
class TutorialEntityMergeGame final : public TutorialEntityBase
{
public:
    static void Describe(Type<TutorialEntityMergeGame>& type);

    TutorialEntityMergeGame(std::string name, AnimationList animations);
};

} // namespace Game::TutorialSystem
