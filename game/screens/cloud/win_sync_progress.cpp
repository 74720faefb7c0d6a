/*
 * Puts two saved states side by side and records which one the player takes. Initialize fills one
 * SavedProgress panel from the metadata argument and the other from the running player. Each
 * panel's button leads to Choose, which stores the answer in SelectCloudProgressFlag and closes
 * the window. The description of the metadata type is here as well.
 */
#include "game/screens/cloud/win_sync_progress.h"

#include "engine/core/container.h"
#include "game/data/tools.h"
#include "game/economy/currency.h"
#include "game/economy/player_game.h"
#include "game/online/progress_asset_metadata.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

void Common::SavedProgress::Describe(Type<SavedProgress>& type)
{
    type.Field("level", &SavedProgress::level)
        .Field("diamonds", &SavedProgress::diamonds)
        .Field("gold", &SavedProgress::gold)
        .Field("btnUse", &SavedProgress::btnUse)
        .Method("Setup", &SavedProgress::Setup);
}

void Common::SavedProgress::Setup(std::int32_t levelValue, std::int64_t diamondsValue, std::int64_t goldValue,
                                  Callback<void()> onClick)
{
    level->SetText(std::to_string(levelValue));
    diamonds->SetText(Helpers::Tools::NumberToString(diamondsValue));
    gold->SetText(Helpers::Tools::NumberToString(goldValue));
    // Setup can run again on the same panel; without this, one tap would also call the earlier
    // callbacks.
    btnUse->OnClick.RemoveAllListeners();
    // An empty callback is allowed, and leaves the button without a listener.
    if (onClick)
    {
        btnUse->OnClick.AddListener(std::move(onClick));
    }
}

void WinSyncProgress::Describe(Type<WinSyncProgress>& type)
{
    type.Base<WindowAbstract>()
        .Field("cloudProgress", &WinSyncProgress::cloudProgress)
        .Field("localProgress", &WinSyncProgress::localProgress)
        .Property("SelectCloudProgressFlag", &WinSyncProgress::SelectCloudProgressFlag);
}

void WinSyncProgress::Initialize(const WindowArgs& args)
{
    // An argument of another type does not stop the window: the cloud panel then shows the values
    // of a default-constructed ProgressAssetMetadata.
    const auto cloud =
        args[0].TryGet<Cloud::Models::ProgressAssetMetadata>().value_or(Cloud::Models::ProgressAssetMetadata{});
    cloudProgress->Setup(cloud.Level, cloud.Diamonds, cloud.Gold, {this, [this] { Choose(true); }});

    const IPlayerGame* player = Container::Get<IPlayerGame>();
    localProgress->Setup(player->Level(), player->GetCurrencyValue(CurrencyType::Diamonds),
                         player->GetCurrencyValue(CurrencyType::Gold), {this, [this] { Choose(false); }});
}

void WinSyncProgress::Choose(bool cloud)
{
    // Stored before Close, so that code which runs on closing already finds the answer. Closing
    // without a tap on either button leaves the flag empty.
    SelectCloudProgressFlag = cloud;
    Close();
}

} // namespace Game::Windows

namespace Game::Cloud::Models
{

void ProgressAssetMetadata::Describe(Type<ProgressAssetMetadata>& type)
{
    type.Field("Level", &ProgressAssetMetadata::Level)
        .Field("Diamonds", &ProgressAssetMetadata::Diamonds)
        .Field("Gold", &ProgressAssetMetadata::Gold);
}

} // namespace Game::Cloud::Models
