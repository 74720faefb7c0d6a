#pragma once

#include "platform/input/input.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/events/event_system.h"
#include "tests/support/platform_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Platform
{

void PrintTo(const Vector2& vector, std::ostream* stream);
void PrintTo(const Rect& rect, std::ostream* stream);

} // namespace Platform

namespace Testing
{

/// The platform with the game's font, an event system and an overlay canvas of one unit to the pixel.
class UiTest : public PlatformTest
{
protected:
    explicit UiTest(const std::filesystem::path& contentFolder = "content");

    /// Builds a node from a template, under the canvas unless a parent is given. `area` is measured from the parent's
    /// bottom-left corner; `components` and `children` are the insides of the template's two JSON lists.
    Platform::Node& Add(const std::string& name, Platform::Rect area, const std::string& components = {},
                        Platform::Node* parent = nullptr, const std::string& children = {});

    /// The component of the nearest node of that name below the canvas.
    template <class T>
    T& Get(std::string_view name) const
    {
        return *Platform::Ref<T>(
            Platform::Ref<Platform::Node>(canvas->GetNode().FindDescendant(name))->GetComponent<T>());
    }

    Platform::Rect BoundsOf(std::string_view name) const { return Get<Platform::RectTransform>(name).ScreenBounds(); }

    // Each of these runs the frames that it takes.
    static void Press(Platform::Vector2 position, int finger = 0);
    static void Move(Platform::Vector2 position, int finger = 0);
    static void Release(int finger = 0);
    static void Tap(Platform::Vector2 position, int finger = 0);

    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::EventSystem> eventSystem;
};

} // namespace Testing
