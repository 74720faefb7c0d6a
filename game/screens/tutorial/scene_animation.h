#pragma once

#include "engine/core/logger.h"
#include "game/screens/tutorial/tutorial_entity.h"

namespace Platform
{
class Canvas;
}

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::TutorialSystem::Animations
{

/// What the hand and the popup share: a view made from a template, in a scene whose script may help to aim it.
class SceneAnimation : public IAnimation
{
public:
    static void Describe(Type<SceneAnimation>& type);

    Node* Scene() const override { return scene; }
    const std::vector<Ref<Node>>& Targets() const override { return targets; }
    /// For the scene's script.
    void AddTarget(Node& target) { targets.emplace_back(&target); }

    /// The asset path of the view.
    std::string Template;
    std::string SceneName;
    /// A function of the scene's script, which `ApplySettings` calls with this animation.
    std::string ApplySettingsLuaFuncName;

protected:
    explicit SceneAnimation(IAnimationHandler& animationHandler);

    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }

    /// Looks for the scene and its canvas, and starts again without targets.
    bool FindScene();
    /// False when a function is named but the scene has no script.
    bool CallSceneScript();

    /// Null, after an error line, when the template is missing or its root is no View.
    template <class View>
    View* CreateView(Node& parent) const
    {
        Node* root = InstantiateTemplate(parent);
        View* view = root ? root->GetComponent<View>() : nullptr;
        if (!view)
        {
            RejectTemplate(root);
        }
        return view;
    }

    Ref<Canvas> canvas;
    Ref<IAnimationHandler> animationHandler;

private:
    Node* InstantiateTemplate(Node& parent) const;
    void RejectTemplate(Node* instance) const;

    Ref<Node> scene;
    std::vector<Ref<Node>> targets;
};

} // namespace Game::TutorialSystem::Animations
