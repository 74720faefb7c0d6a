#pragma once

#include "game/merge/common/views/base_board_item.h"
#include "platform/math/color.h"

namespace Platform
{
class Image;
class Text;
} // namespace Platform

namespace Game::MergeGames::Common
{

/// One level of a chain in the item information window.
class ChainItemInfo final : public UiComponent
{
public:
    static void Describe(Type<ChainItemInfo>& type);

    /// A level that `isUndefined` has not been seen yet, and shows a mark instead of its item.
    void Setup(const MergeGameSettingsAbstract& settings, const std::string& type, int level, bool arrowVisible,
               bool isUndefined, Color color);

private:
    Ref<BaseBoardItem> boardItem;
    Ref<Node> arrow;
    Ref<Node> undefined;
    Ref<Image> back;
};

/// An emitter that the item information window names as a source of its item.
class EmitterItemInfo final : public UiComponent
{
public:
    static void Describe(Type<EmitterItemInfo>& type);

    void Setup(const MergeGameSettingsAbstract& settings, const std::string& type, int level,
               const std::string& captionText);

private:
    Ref<BaseBoardItem> boardItem;
    Ref<Text> caption;
};

} // namespace Game::MergeGames::Common
