#pragma once

#include "tests/support/ui_test.h"

namespace Testing
{

/// The UI with the engine's components, gestures, sound and strings, over the kit gallery's pack. The sprite groups
/// "common" and "spinner" and the sounds of "preload" are loaded.
class WidgetTest : public UiTest
{
protected:
    /// An Image and its OrvelImage for a sprite of "common", to go into a list of components.
    static std::string Picture(std::string_view sprite, std::string_view imageType = "Simple");

    WidgetTest();
    ~WidgetTest() override;

    /// How many sounds have started since the last call. It stops them, which takes a frame.
    static int TakeSounds();
    /// The name of the sprite that the image of a node shows now; empty for none.
    std::string ShownSprite(std::string_view nodeName) const;
};

} // namespace Testing
