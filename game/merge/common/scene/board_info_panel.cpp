/*
 * Writes the state it is given into the panel's widgets and keeps none of its own: which buttons
 * show, the texts, and the countdown of a bubble. `SetUp` wires the buttons, after which `Show`
 * and `ShowBubbleTime` may be called as often as needed.
 */
#include "game/merge/common/scene/board_info_panel.h"

#include "engine/ui/widgets/orvel_text_button.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::MergeGames::Common
{

// Meant to be called once, because listeners are added and not replaced.
void BoardInfoPanel::SetUp(const std::string& undoText, const std::string& sellText, const Taps& taps)
{
    widgets.undo->SetText(undoText);
    widgets.sell->SetText(sellText);

    widgets.info->OnClick.AddListener(taps.info);
    widgets.sell->OnClick.AddListener(taps.sell);
    widgets.video->OnClick.AddListener(taps.video);
    widgets.diamonds->OnClick.AddListener(taps.diamonds);
    widgets.undo->OnClick.AddListener(taps.undo);
}

void BoardInfoPanel::Show(const Shown& shown, const std::string& title, const std::string& description)
{
    widgets.info->GetNode().SetActive(shown.info);
    widgets.undo->GetNode().SetActive(shown.undo);
    widgets.sell->GetNode().SetActive(shown.sell);
    widgets.video->GetNode().SetActive(shown.video);
    widgets.diamonds->GetNode().SetActive(shown.diamonds);
    // Has to follow the buttons' switches above, whose results it reads. It asks for each item's
    // own flag, since items inside a hidden section would otherwise count as hidden and keep it
    // closed.
    widgets.section->SetActive(
        std::ranges::any_of(widgets.sectionItems, [](const Ref<Node>& button) { return button->ActiveSelf(); }));

    widgets.title->SetText(title);
    widgets.description->SetText(description);
    widgets.description->GetNode().SetActive(!description.empty());
    if (widgets.nothingSelected)
    {
        widgets.nothingSelected->SetActive(title.empty());
    }
}

void BoardInfoPanel::ShowBubbleTime(const UiBoardItemAbstract& item)
{
    // Outside a bubble both captions stay as they are.
    if (!item.InBubble())
    {
        return;
    }
    const std::string timeLeft = MergeItemsController::GetLocalizedTime(item.BubbleEndTime());
    widgets.video->SetText(timeLeft);
    widgets.diamonds->SetText(timeLeft);
}

} // namespace Game::MergeGames::Common
