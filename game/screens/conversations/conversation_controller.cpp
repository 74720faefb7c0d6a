/*
 * Keeps two snapshots of the player's level and area, and saves them as JSON in one global value.
 * A new level moves only the current pair, through FollowLevel; the previous pair waits until
 * ResetLevelChanges or ResetAreaChanges catches it up. The comparisons between the two tell what
 * progress is still to be shown.
 */
#include "game/screens/conversations/conversation_controller.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/data_access.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/screens/areas/i_area_manager.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

namespace
{

constexpr std::string_view StorageKey = "merge_game_conv";
// Lies below the fallback area index 0, so IsAreaChanged is true from the start: -1 < 0.
constexpr int NeverAcknowledged = -1;

} // namespace

void IConversationController::Describe(Type<IConversationController>& type)
{
    using Self = IConversationController;
    type.Property("PrevLevel", &Self::PrevLevel)
        .Property("CurLevel", &Self::CurLevel)
        .Property("PrevAreaIndex", &Self::PrevAreaIndex)
        .Property("CurAreaIndex", &Self::CurAreaIndex)
        .Method("IsAreaProgressChanged",
                [](Self& self) {
                    // Scripts get the struct as three values: counts of 2 and 5 arrive as true, 2,
                    // 5.
                    const AreaProgressChange change = self.IsAreaProgressChanged();
                    return VarArgs{static_cast<bool>(change), change.from, change.to};
                })
        .Method("ResetLevelChanges", &Self::ResetLevelChanges)
        .Method("SetPrevLevel", &Self::SetPrevLevel)
        .Method("IsAreaChanged", &Self::IsAreaChanged)
        .Method("ResetAreaChanges", &Self::ResetAreaChanges)
        .Method("TryShowConversation", &Self::TryShowConversation);
}

void ConversationController::Describe(Type<ConversationController>& type)
{
    type.Base<IConversationController>().Constructor<>();
}

void ConversationController::Model::MapJson(JsonMapper& json)
{
    // These short keys are the saved format; renaming one would cut off the values already stored
    // under it.
    json.Member("pl", PrevLevel).Member("cl", CurLevel).Member("pai", PrevAreaIndex).Member("cai", CurAreaIndex);
}

ConversationController::ConversationController() : areaManager(Container::Get<IAreaManager>())
{
    const Ref<IPlayerGame> player = Container::Get<IPlayerGame>();
    player->OnLevelChanged.AddListener(this, &ConversationController::OnLevelChanged);
    // A stored model is taken as it is. The player's level is read only when there is none, and
    // that fresh model is not saved until a level change or a reset.
    if (!Load())
    {
        model.PrevLevel = NeverAcknowledged;
        model.PrevAreaIndex = NeverAcknowledged;
        FollowLevel(player->Level());
    }
}

// Compares completed levels, not level numbers, and any difference counts. IsAreaChanged, in
// contrast, reacts only to a higher area index.
AreaProgressChange ConversationController::IsAreaProgressChanged() const
{
    return {areaManager->TryGetCurrentAreaProgress(model.PrevLevel).levelsCompleted,
            areaManager->TryGetCurrentAreaProgress(model.CurLevel).levelsCompleted};
}

void ConversationController::ResetLevelChanges()
{
    model.PrevLevel = model.CurLevel;
    Save();
}

void ConversationController::SetPrevLevel(int level)
{
    // Levels start at 1 here, so 0 or -1 becomes 1, and the never-acknowledged state can't be
    // restored this way.
    model.PrevLevel = std::max(level, 1);
    model.PrevAreaIndex = areaManager->GetAreaIndexByLevel(model.PrevLevel);
}

void ConversationController::ResetAreaChanges()
{
    model.PrevAreaIndex = model.CurAreaIndex;
    Save();
}

bool ConversationController::Load()
{
    const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>(StorageKey);
    if (text.empty())
    {
        return false;
    }
    const Result<Model> stored = FromJsonText<Model>(text);
    // Unreadable text is logged and handled like a missing value. The model is assigned only after
    // parsing has worked, so a failure leaves it untouched.
    if (!stored)
    {
        ConsoleLogger(typeid(*this)).ErrorFormat("Can't read \"{0}\": {1}", StorageKey, stored.Error());
        return false;
    }
    model = *stored;
    return true;
}

void ConversationController::Save() const
{
    DataAccess::Instance()->GlobalValueSet(StorageKey, Common::DataMapper::ToJson(model));
}

void ConversationController::FollowLevel(int level)
{
    // The area comes from the manager's current state, not from `level`, so the manager must have
    // dealt with the new level before this runs. Without a current area the index is 0.
    const Area* area = areaManager->CurrentArea();
    model.CurLevel = level;
    model.CurAreaIndex = area ? area->Index : 0;
}

// Leaves the previous pair alone, so gains add up: acknowledged at 3, then raised to 4 and 5, the
// model holds 3 and 5.
void ConversationController::OnLevelChanged(int level)
{
    FollowLevel(level);
    Save();
}

} // namespace Game::MergeGames::MergeGame
