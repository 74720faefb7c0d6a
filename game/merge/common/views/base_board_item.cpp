/*
 * Keeps an item's view in step with its key, which is both the item's identity and the sign that
 * the view shows anything. Setup comes first, because drawing needs the settings. After that,
 * assigning from a stored row, a key or another item ends in Assign with a chain and level, which
 * builds the key, shows the node and calls UpdateInfo. Derived views add their own pictures by
 * overriding UpdateInfo, and Hide clears the key so that the view can be reused.
 */
#include "game/merge/common/views/base_board_item.h"

#include "engine/core/logger.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/merge_game_item.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{
namespace
{
constexpr float HintGrowth = 0.3f;
constexpr float HintDegrees = 6;
} // namespace

void BaseBoardItem::Describe(Platform::Type<BaseBoardItem>& type)
{
    using Self = BaseBoardItem;
    type.Base<UiComponent>()
        .Base<IBoardItem>()
        .Field("icon", &Self::icon)
        .Property("Key", &Self::Key)
        .Property("IsActive", &Self::IsActive)
        .Property("IconImage", &Self::IconImage)
        .Property("RtIcon", &Self::RtIcon)
        .Method("Setup", &Self::Setup)
        .Method("UpdateInfo", &Self::UpdateInfo)
        .Method("SetVisible", &Self::SetVisible)
        .Method("SetVisibleIcon", &Self::SetVisibleIcon);
}

Node& BaseBoardItem::RtIcon() const
{
    return icon->GetNode();
}

void BaseBoardItem::Setup(const MergeGameSettingsAbstract& boardSettings)
{
    settings = &boardSettings;
    Hide();
}

// Only the node and the key are reset. State read from JSON, the chain, the level and the task
// mark all outlive the item.
void BaseBoardItem::Hide()
{
    SetVisible(false);
    key.clear();
}

void BaseBoardItem::AssignKey(std::string_view itemKey, std::string_view jsonData)
{
    // The data is read before the key is assigned, because Assign ends in UpdateInfo and the
    // pictures must already find the restored state.
    if (!jsonData.empty())
    {
        // Damaged data costs the item its state, but not its place on the board.
        if (const Result<> filled = FillFromJsonText(jsonData, *this); !filled)
        {
            ConsoleLogger(typeid(*this)).ErrorFormat("Can't read the data of \"{0}\". {1}", itemKey, filled.Error());
        }
    }
    if (const auto parts = DataMapper::TryParseBoardItemKey(itemKey))
    {
        Assign(parts->type, parts->level);
    }
}

void BaseBoardItem::Assign(const std::string& type, int itemLevel)
{
    // The order matters: SetLevel builds the key from the chain name, and UpdateInfo draws nothing
    // while the key is empty.
    chainName = type;
    SetLevel(itemLevel);
    SetVisible(true);
    UpdateInfo();
}

void BaseBoardItem::Assign(const IBoardItem& item)
{
    Assign(item.Type(), item.Level());
}

// The picture still shows the old level afterwards; a caller that wants it changed follows with
// UpdateInfo.
void BaseBoardItem::SetLevel(int value)
{
    level = value;
    key = DataMapper::ToKey(chainName, level);
}

void BaseBoardItem::UpdateInfo()
{
    if (IsActive())
    {
        UiHelper::SetItemSprite(*icon, key, level, settings->BaseResm());
    }
}

void BaseBoardItem::SetVisible(bool flag)
{
    GetNode().SetActive(flag);
}

void BaseBoardItem::SetVisibleIcon(bool flag)
{
    RtIcon().SetActive(flag);
}

void UiBaseBoardItem::Describe(Platform::Type<UiBaseBoardItem>& type)
{
    type.Base<BaseBoardItem>()
        .Property("DatabaseId", &UiBaseBoardItem::DatabaseId)
        .Method("GetData", &UiBaseBoardItem::GetData);
}

void UiBaseBoardItem::Assign(const MergeGameItem& model)
{
    databaseId = model.Id;
    AssignKey(model.Key, model.Data);
}

std::string UiBaseBoardItem::GetData() const
{
    // With the default IsNeedSerialize this is always empty, which a stored row takes as no data.
    return IsNeedSerialize() ? DataMapper::ToJson(*this) : std::string();
}

void UiBaseBoardItem::OnPairAnimation(float progress)
{
    // Both values are set outright, not added to the last ones: 0.5 gives a scale of 1.15 and a
    // turn of 3, and 0 restores the icon exactly, which is what CancelPairAnimation relies on.
    RtIcon().SetLocalScale(Vector3::Uniform(1 + HintGrowth * progress));
    RtIcon().SetLocalRotation(HintDegrees * progress);
}

void UiBoardTaskItemAbstract::Describe(Platform::Type<UiBoardTaskItemAbstract>& type)
{
    type.Base<UiBaseBoardItem>().Property("TaskMark", &UiBoardTaskItemAbstract::TaskMark);
}

void UiBoardTaskItemAbstract::SetTaskMark(bool flag)
{
    // Marks are set again for every open task on each pass, so an unchanged one must not cost a
    // redraw.
    if (taskMark == flag)
    {
        return;
    }
    taskMark = flag;
    UpdateInfo();
}

void UiTaskCard::Describe(Platform::Type<UiTaskCard>& type)
{
    type.Base<UiBoardTaskItemAbstract>()
        .Field("completedMark", &UiTaskCard::completedMark)
        .Field("completeButton", &UiTaskCard::completeButton)
        .Field("showButton", &UiTaskCard::showButton)
        .Field("cellBack", &UiTaskCard::cellBack);
}

void UiTaskCard::UpdateInfo()
{
    // The base draws the icon only while there is a key; the parts below follow the mark even on
    // an empty card.
    UiBoardTaskItemAbstract::UpdateInfo();
    completedMark->SetActive(TaskMark());
    completeButton->SetActive(TaskMark());
    showButton->SetActive(!TaskMark());
    cellBack->SetSprite(TaskMark() ? "tasks_cell_complete" : "tasks_cell");
}

} // namespace Game::MergeGames::Common
