/*
 * Sets up a canvas and an event system, builds nodes on them from JSON templates and feeds them
 * finger input. Each input call also steps frames, so the UI has handled one event before the next
 * is sent. The printers let a failed expectation show vectors and rectangles as numbers.
 */
#include "tests/support/ui_test.h"

#include "platform/graphics/text/font.h"
#include "platform/objects/template.h"
#include "tests/support/pixels.h"

#include <fmt/format.h>

namespace Platform
{

// GoogleTest finds `PrintTo` by the argument's namespace, so both overloads must stay in
// `Platform`.
void PrintTo(const Vector2& vector, std::ostream* stream)
{
    *stream << fmt::format("({}, {})", vector.x, vector.y);
}

void PrintTo(const Rect& rect, std::ostream* stream)
{
    *stream << fmt::format("({}, {}, {} x {})", rect.x, rect.y, rect.width, rect.height);
}

} // namespace Platform

namespace Testing
{

using namespace Platform;

UiTest::UiTest(const std::filesystem::path& contentFolder) : PlatformTest(contentFolder)
{
    Font::SetDefault(LoadFont());
    eventSystem = &Node::Create("events").AddComponent<EventSystem>();
    canvas = &Node::Create("canvas").AddComponent<Canvas>();
}

Node& UiTest::Add(const std::string& name, Rect area, const std::string& components, Node* parent,
                  const std::string& children)
{
    // Both anchors sit at the parent's bottom-left corner and the position is the centre of
    // `area`: a 100 x 40 area with its corner at (10, 20) gets the position (60, 40). Doubled
    // braces are fmt's escape for single ones.
    const std::string rect = fmt::format(
        R"({{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [{}, {}], "size": [{}, {}]}})",
        area.Center().x, area.Center().y, area.width, area.height);
    // The comma is written only when more components follow, since JSON allows none at the end of
    // a list.
    const std::string json = fmt::format(R"({{"components": [{}{}{}], "children": [{}]}})", rect,
                                         components.empty() ? "" : ",", components, children);
    return Ref<Template>(Template::Parse(name, json))->Instantiate(parent ? parent : &canvas->GetNode());
}

void UiTest::Press(Vector2 position, int finger)
{
    Input::PressFinger(finger, position);
    StepFrames();
}

void UiTest::Move(Vector2 position, int finger)
{
    Input::MoveFinger(finger, position);
    StepFrames();
}

void UiTest::Release(int finger)
{
    Input::ReleaseFinger(finger);
    StepFrames();
}

// The frames between press and release let the event system see two separate events.
void UiTest::Tap(Vector2 position, int finger)
{
    Press(position, finger);
    Release(finger);
}

} // namespace Testing
