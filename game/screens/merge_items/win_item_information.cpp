/*
 * Fills a window about one board item with the levels of its chain and the emitters named by the
 * caller. Initialize reads its arguments by position, so their order and types must match the
 * opening call. It then finds the chain and hands over to ShowLevels and ShowEmitters, which both
 * copy a template for each cell. An item type without a chain leaves the window unfilled.
 */
#include "game/screens/merge_items/win_item_information.h"

#include "engine/core/logger.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Game::Windows
{

using namespace MergeGames::Common;

namespace
{

const ConsoleLogger Logger("WinItemInformation");

/// No arrow follows the last cell of a row.
constexpr int LevelsInRow = 4;
// Packed as Android colours with the alpha in the top byte, so the leading FF makes both opaque.
constexpr std::uint32_t OwnLevelColor = 0xFFABFF4A;
constexpr std::uint32_t OtherLevelColor = 0xFFFFFFFF;

// Activates the copy, so the template itself can stay inactive in the layout.
template <class Widget>
Widget& AddCell(const Widget& cellTemplate, Node& container)
{
    Widget& cell = UiHelper::CreateElementFromTemplate(cellTemplate, container);
    cell.GetNode().SetActive(true);
    return cell;
}

} // namespace

void WinItemInformation::Describe(Type<WinItemInformation>& type)
{
    type.Base<WindowAbstract>()
        .Field("itemsContainer", &WinItemInformation::itemsContainer)
        .Field("itemInfoTemplate", &WinItemInformation::itemInfoTemplate)
        .Field("emittersCaption", &WinItemInformation::emittersCaption)
        .Field("emittersContainer", &WinItemInformation::emittersContainer)
        .Field("emitterTemplate", &WinItemInformation::emitterTemplate);
    References::Required(type, {"titleText"});
}

void WinItemInformation::Initialize(const WindowArgs& args)
{
    const auto strings = args[0].Get<Ref<LocaleGroup>>();
    const auto item = args[1].Get<Ref<IBoardItem>>();
    const auto settings = args[2].Get<Ref<Settings>>();
    const auto properties = args[3].Get<Ref<ItemsPropertiesStorageAbstract>>();
    const auto emitterKeys = args[4].Get<std::optional<std::vector<std::string>>>();

    const BaseChainInfo* chain = settings->ChainsInfo().TryGetInfo(item->Type());
    if (!chain)
    {
        return;
    }
    SetTitleText(strings->GetString(chain->GetTitleLocaleKey()));

    const std::optional<std::set<int>> seenLevels = properties->GetVisibleInfo(item->Type());
    if (!seenLevels)
    {
        // Not fatal: the missing record is replaced by an empty set below, so the window still
        // opens, with every level treated as unseen.
        Logger.Error("Initialize. Visible info is null");
    }
    ShowLevels(*settings, *chain, item->Level(), seenLevels.value_or(std::set<int>()));
    ShowEmitters(*settings, emitterKeys.value_or(std::vector<std::string>()), *strings);
}

void WinItemInformation::ShowLevels(const Settings& settings, const BaseChainInfo& chain, int ownLevel,
                                    const std::set<int>& seenLevels)
{
    for (int level = 1; level <= chain.MaxLevel(); ++level)
    {
        // Arrows join neighbours within a row. In a chain of 6 levels they follow 1, 2, 3 and 5,
        // but not 4, which ends its row, nor 6, which has no successor.
        const bool hasArrow = level % LevelsInRow != 0 && level < chain.MaxLevel();
        const Color color = UiHelper::ConvertAndroidColor(level == ownLevel ? OwnLevelColor : OtherLevelColor);
        AddCell(*itemInfoTemplate, *itemsContainer)
            .Setup(settings, chain.ChainName(), level, hasArrow, !seenLevels.contains(level), color);
    }
}

void WinItemInformation::ShowEmitters(const Settings& settings, const std::vector<std::string>& keys,
                                      const LocaleGroup& strings)
{
    // Without emitter keys the caption and the container are both hidden, so no heading stands
    // over an empty list.
    emittersCaption->SetActive(!keys.empty());
    emittersContainer->SetActive(!keys.empty());
    for (const std::string& key : keys)
    {
        const std::optional<ItemKeyParts> emitter = DataMapper::TryParseBoardItemKey(key);
        // A key that can't be parsed, or whose type has no chain, is skipped, and the remaining
        // emitters are still shown.
        if (const BaseChainInfo* chain = emitter ? settings.ChainsInfo().TryGetInfo(emitter->type) : nullptr)
        {
            const std::string caption = strings.GetString(chain->GetItemLocaleKey(emitter->level));
            AddCell(*emitterTemplate, *emittersContainer).Setup(settings, emitter->type, emitter->level, caption);
        }
    }
}

} // namespace Game::Windows
