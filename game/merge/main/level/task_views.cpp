/*
 * Draws the parts of the task row: the customer of a task, and the button for the top item of the
 * stack. TaskBoard calls UpdateItemsStack() first and then decides by HasItem() whether to show
 * the button.
 */
#include "game/merge/main/level/task_views.h"

#include "engine/ui/widgets/orvel_image.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/merge/main/merge_game_settings.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game::MergeGames::MergeGame
{

void TaskCell::Describe(Type<TaskCell>& type)
{
    type.Base<TaskCellAbstract>()
        .Field("customer", &TaskCell::customer)
        .Field("customerSprites", &TaskCell::customerSprites);
}

void TaskCell::SetCustomer(int number)
{
    if (customer && !customerSprites.empty())
    {
        // The remainder lets the sprites repeat: with 3 sprites, number 7 takes index 1. The check
        // above keeps an empty list from a division by zero.
        customer->SetSprite(customerSprites[static_cast<std::size_t>(number) % customerSprites.size()]);
    }
}

void UiTaskBoardItem::Describe(Platform::Type<UiTaskBoardItem>& type)
{
    type.Base<UiTaskCard>();
}

void ItemsStack::Describe(Type<ItemsStack>& type)
{
    type.Base<UiComponent>()
        .Field("button", &ItemsStack::button)
        .Field("icon", &ItemsStack::icon)
        .Property("HasItem", &ItemsStack::HasItem)
        .Property("Visible", &ItemsStack::Visible);
}

void ItemsStack::OnCreate()
{
    UiComponent::OnCreate();
    // The lambda reads OnClick at the time of the click, so TaskBoard::Setup() can replace the
    // callback later.
    button->OnClick.AddListener(this, [this] { OnClick(); });
    SetVisible(hasItem);
}

void ItemsStack::UpdateItemsStack(const MergeGameSettings& settings)
{
    const std::optional<std::string> key = settings.DbAccess().TryGetTopItemFromStack();
    // A key that cannot be parsed counts as an empty stack.
    const auto parts = key ? Common::DataMapper::TryParseBoardItemKey(*key) : std::nullopt;
    hasItem = parts.has_value();
    if (hasItem)
    {
        Common::UiHelper::SetItemSprite(*icon, *key, parts->level, settings.BaseResm());
    }
}

void ItemsStack::SetVisible(bool value)
{
    GetNode().SetActive(value);
    if (!value)
    {
        // The sprite is gone after hiding, so UpdateItemsStack() must run before the button is
        // shown again.
        icon->ResetSprite();
    }
}

} // namespace Game::MergeGames::MergeGame
