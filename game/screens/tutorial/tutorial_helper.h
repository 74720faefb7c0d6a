#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
class Canvas;
class Node;
template <class T>
class Type;
} // namespace Platform

namespace Game::TutorialSystem
{

/// Finds the scenes, and the nodes in them, that tutorial steps name.
class TutorialHelper
{
public:
    struct FoundScene
    {
        Node* root = nullptr;
        /// The scene's first canvas, if it has one.
        Canvas* canvas = nullptr;
    };

    static void Describe(Type<TutorialHelper>& type);

    /// Looks among the active scenes. A failure is logged.
    static std::optional<FoundScene> TryGetScene(const std::string& sceneName);

    /// The names of a path are separated by "/" or ".", and each may lie at any depth below the one before. "Icon#2"
    /// takes one Icon from below each child and chooses the third; a name after it is not looked for below that Icon.
    static Node* TrySearchTargetObject(const Node& scene, std::string_view path, bool showLog);

    /// The whole-unit position `offset` to the right of `center`.
    static Vector3 CalculateTutorialParameters(const Canvas* canvas, Vector2 center, float offset);
};

} // namespace Game::TutorialSystem
