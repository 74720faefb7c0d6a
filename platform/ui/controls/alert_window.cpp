/*
 * Shows alerts in a window built from canvas nodes. Install hands Show to Alerts as its view; Show
 * replaces the previous overlay, and a null alert just removes it. A button passes its answer to
 * Alerts and does not close the window itself, so the overlay stays until Show is called again.
 */
#include "platform/ui/controls/alert_window.h"

#include "platform/graphics/screen.h"
#include "platform/objects/node.h"
#include "platform/objects/scene.h"
#include "platform/os/alerts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <limits>

namespace Platform
{
namespace
{

const Color Shade = {0, 0, 0, 0.55f};
// The parsed result is dereferenced unchecked, so these strings must stay valid colours.
const Color Edge = *Color::Parse("#b9834a");
const Color Panel = *Color::Parse("#fffaf0");
const Color Ink = *Color::Parse("#5b3a21");
const Color Go = *Color::Parse("#4fae26");
const Color Navigate = *Color::Parse("#2b8fe0");

/// The overlay while an alert is shown.
Ref<Node> overlay;

Node& Box(const char* name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, std::optional<Color> color)
{
    Node& node = Node::Create(name, &parent);
    RectTransform& rect = node.GetOrAddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    // With zero offsets the box covers exactly its anchors' share of the parent, whatever the
    // screen's size.
    rect.SetOffsets({0, 0}, {0, 0});
    if (color)
    {
        Image& image = node.AddComponent<Image>();
        // The image has no sprite, and would draw nothing if it were not solid.
        image.SetSolid(true);
        image.SetColor(*color);
    }
    return node;
}

Text& Label(const char* name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, const std::string& content,
            float size, Color color)
{
    Text& text = Box(name, parent, anchorMin, anchorMax, std::nullopt).AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetMinFontSize(size / 2);
    text.SetAutoFit(true);
    text.SetWraps(true);
    text.SetAlignment(Alignment::Center);
    text.SetColor(color);
    return text;
}

void AddButton(const char* name, Node& panel, float left, float right, Color color, const std::string& caption,
               AlertAnswer answer, float textSize)
{
    Node& node = Box(name, panel, {left, 0.05f}, {right, 0.18f}, color);
    Button& button = node.AddComponent<Button>();
    button.SetTargetGraphic(node.GetComponent<Image>());
    // The answer is captured by value, so the click needs nothing from the alert after Show has
    // returned.
    button.OnClick.AddListener([answer] { Alerts::Answer(answer); });
    Text& text = Label("Caption", node, {0, 0}, {1, 1}, caption, textSize, Color::White());
    text.SetOutline(0.1f, Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1}, 0.04f);
}

void Show(const Alert* alert)
{
    // The reference is cleared before the node is destroyed, so nothing that runs during the
    // destruction finds the old overlay here.
    if (const Ref<Node> shown = std::exchange(overlay, nullptr))
    {
        shown->Destroy();
    }
    if (alert == nullptr)
    {
        return;
    }

    Node& root = Node::Create("AlertWindow");
    Scenes::KeepAcrossLoads(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(std::numeric_limits<std::int16_t>::max());
    overlay = &root;

    // The shade takes every touch, so that the game below waits for the answer as it would behind the system's box.
    Box("Shade", root, {0, 0}, {1, 1}, Shade);
    // Text sizes follow the screen's height at the moment of showing: at 1000 pixels the unit is
    // 10, so the message gets size 22 and may shrink to 11.
    const float unit = static_cast<float>(Screen::Height()) / 100;
    Node& edge = Box("Edge", root, {0.06f, 0.26f}, {0.94f, 0.74f}, Edge);
    // The small inset leaves a rim of the edge's colour visible around the panel.
    Node& panel = Box("Panel", edge, {0.012f, 0.008f}, {0.988f, 0.992f}, Panel);
    Label("Title", panel, {0.06f, 0.83f}, {0.94f, 0.96f}, alert->title, 3.4f * unit, Ink);
    Label("Message", panel, {0.06f, 0.25f}, {0.94f, 0.82f}, alert->message, 2.2f * unit, Ink);
    // An empty negative caption means a single answer, whose button is centred from 0.3 to 0.7.
    // Two buttons mirror each other around the middle.
    if (alert->negativeButton.empty())
    {
        AddButton("Positive", panel, 0.3f, 0.7f, Go, alert->positiveButton, AlertAnswer::Positive, 2.6f * unit);
    }
    else
    {
        AddButton("Negative", panel, 0.08f, 0.46f, Navigate, alert->negativeButton, AlertAnswer::Negative, 2.6f * unit);
        AddButton("Positive", panel, 0.54f, 0.92f, Go, alert->positiveButton, AlertAnswer::Positive, 2.6f * unit);
    }
}

} // namespace

void AlertWindow::Install()
{
    Alerts::SetWindowView(&Show);
}

} // namespace Platform
