#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/merge/common/views/item_info_widgets.h"

#include <set>
#include <vector>

namespace Game::MergeGames::Common
{
class BaseChainInfo;
}

namespace Game::Windows
{

/// Every level of an item's chain, with those that the player has not seen yet hidden.
/// Arguments: the strings group with the chain's texts, the item, the board's settings, its item properties storage
/// and, optionally, the keys of the emitter items that drop the chain.
class WinItemInformation final : public WindowAbstract
{
public:
    static void Describe(Type<WinItemInformation>& type);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    using Settings = MergeGames::Common::MergeGameSettingsAbstract;

    void ShowLevels(const Settings& settings, const MergeGames::Common::BaseChainInfo& chain, int ownLevel,
                    const std::set<int>& seenLevels);
    void ShowEmitters(const Settings& settings, const std::vector<std::string>& keys, const LocaleGroup& strings);

    Ref<Node> itemsContainer;
    Ref<MergeGames::Common::ChainItemInfo> itemInfoTemplate;
    Ref<Node> emittersCaption;
    Ref<Node> emittersContainer;
    Ref<MergeGames::Common::EmitterItemInfo> emitterTemplate;
};

} // namespace Game::Windows
