/*
 * Fills the two kinds of entry in the item information window. Each Setup first sets up the inner
 * item view, which also hides it, and then assigns the item, so an entry can be filled again
 * without keeping its former item.
 */
#include "game/merge/common/views/item_info_widgets.h"

#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"

namespace Game::MergeGames::Common
{

void ChainItemInfo::Describe(Type<ChainItemInfo>& type)
{
    type.Base<UiComponent>()
        .Field("boardItem", &ChainItemInfo::boardItem)
        .Field("arrow", &ChainItemInfo::arrow)
        .Field("undefined", &ChainItemInfo::undefined)
        .Field("back", &ChainItemInfo::back);
}

void ChainItemInfo::Setup(const MergeGameSettingsAbstract& settings, const std::string& type, int level,
                          bool arrowVisible, bool isUndefined, Color color)
{
    boardItem->Setup(settings);
    // An undefined level skips Assign, so the view stays hidden from its own Setup and only the
    // mark shows.
    if (!isUndefined)
    {
        boardItem->Assign(type, level);
    }
    arrow->SetActive(arrowVisible);
    undefined->SetActive(isUndefined);
    back->SetColor(color);
}

void EmitterItemInfo::Describe(Type<EmitterItemInfo>& type)
{
    type.Base<UiComponent>()
        .Field("boardItem", &EmitterItemInfo::boardItem)
        .Field("caption", &EmitterItemInfo::caption);
}

void EmitterItemInfo::Setup(const MergeGameSettingsAbstract& settings, const std::string& type, int level,
                            const std::string& captionText)
{
    // Assign draws the icon through the settings, so they have to be handed over first.
    boardItem->Setup(settings);
    boardItem->Assign(type, level);
    caption->SetText(captionText);
}

} // namespace Game::MergeGames::Common
