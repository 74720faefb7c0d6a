/*
 * Opens a list by cloning the template, gives the clone one row for each option, and closes it by
 * destroying the clone. The list and the sheet behind it exist only while open, and a choice, a
 * tap on the sheet, a cancel, new options or disabling all close them through Hide. A choice then
 * goes to SetValue, which limits the index, updates the caption and notifies, in that order.
 */
#include "platform/ui/controls/dropdown.h"

#include "platform/core/console.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/text/text.h"

namespace Platform
{

namespace
{

// The sheet takes one less, 29999, so it lies under the list and leaves the rows within reach.
constexpr int ListSortingOrder = 30000;

void RaiseAbove(const Canvas& canvas, Node& node, int order)
{
    auto& own = node.GetOrAddComponent<Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingLayerName(canvas.SortingLayerName());
    own.SetSortingOrder(order);
}

} // namespace

void Dropdown::Describe(Type<Dropdown>& type)
{
    type.Base<Selectable>()
        .Field("options", &Dropdown::Options, &Dropdown::SetOptions)
        .Field("value", &Dropdown::GetValue, &Dropdown::SetValue)
        .Field("caption", &Dropdown::caption)
        .Field("listTemplate", &Dropdown::listTemplate)
        .Property("OnValueChanged", &Dropdown::OnValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
    References::Optional(type, {"caption"});
}

void Dropdown::SetOptions(std::vector<std::string> texts)
{
    // The rows of an open list hold indices into the old options, so it closes before they are
    // replaced.
    Hide();
    options = std::move(texts);
    value = NearestIndex(value);
    ShowCaption();
}

void Dropdown::SetValue(int index)
{
    // Limited before the comparison: with three options, 9 becomes 2, and nothing is raised if 2
    // was already chosen.
    index = NearestIndex(index);
    if (std::exchange(value, index) == index)
    {
        return;
    }
    ShowCaption();
    OnValueChanged.Invoke(value);
}

int Dropdown::NearestIndex(int index) const
{
    // Without options any index is kept, since a template may give them after the value.
    return std::max(options.empty() ? index : std::min(index, static_cast<int>(options.size()) - 1), 0);
}

void Dropdown::Show()
{
    Canvas* canvas = GetRectTransform().GetCanvas();
    if (IsOpen() || !canvas || !IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    if (!listTemplate || !listTemplate->GetComponentInChildren<Toggle>(true))
    {
        Console::Error("Dropdown '" + Name() + "' needs a list template with a Toggle in it");
        return;
    }

    list = &listTemplate->Clone(listTemplate->Parent());
    list->SetName("DropdownList");
    AddRows(list->GetComponentInChildren<Toggle>(true)->GetNode());
    RaiseAbove(canvas->Root(), *list, ListSortingOrder);
    list->SetActive(true);
    blocker = &CreateBlocker(canvas->Root());
}

void Dropdown::AddRows(Node& pattern)
{
    // The pattern is no option itself and stays hidden; each copy is shown only once its text,
    // state and listener are set.
    pattern.SetActive(false);
    for (int index = 0; index < std::ssize(options); ++index)
    {
        Node& row = pattern.Clone(pattern.Parent());
        row.SetName("Option" + std::to_string(index));
        if (auto* label = row.GetComponentInChildren<Text>())
        {
            label->SetText(options[index]);
        }
        auto* toggle = row.GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(index == value);
        toggle->OnValueChanged.AddListener(this, [this, index](bool) {
            // The new state is ignored, so tapping the chosen row, which switches its toggle off,
            // still closes the list. Hiding first lets listeners of OnValueChanged find the list
            // closed.
            Hide();
            SetValue(index);
        });
        row.SetActive(true);
    }
}

Node& Dropdown::CreateBlocker(Canvas& rootCanvas)
{
    Node& sheet = Node::Create("Blocker", &rootCanvas.GetNode());
    sheet.AddComponent<RectTransform>().StretchToParent();
    sheet.AddComponent<Image>();
    sheet.AddComponent<Button>().OnClick.AddListener(this, &Dropdown::Hide);
    RaiseAbove(rootCanvas, sheet, ListSortingOrder - 1);
    return sheet;
}

void Dropdown::Hide()
{
    for (Ref<Node>* node : {&list, &blocker})
    {
        // The reference is cleared before the node is destroyed, so IsOpen is already false by
        // then and a repeated Hide does nothing.
        if (Node* open = std::exchange(*node, nullptr))
        {
            open->Destroy();
        }
    }
}

void Dropdown::OnPointerClick(PointerEvent& event)
{
    if (Accepts(event))
    {
        Show();
    }
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    ShowCaption();
}

void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ShowCaption()
{
    if (caption)
    {
        // NearestIndex keeps the value in range only when there are options, so an empty list must
        // not be indexed.
        caption->SetText(options.empty() ? "" : options[value]);
    }
}

} // namespace Platform
