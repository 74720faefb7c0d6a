#pragma once

#include "game/merge/common/model/board_item.h"
#include "platform/ui/ui_component.h"

#include <string>
#include <string_view>

namespace Platform
{
class JsonMapper;
}

namespace OrvelEngine::UI
{
class OrvelImage;
}

namespace Game::MergeGames::Common
{

class MergeGameSettingsAbstract;
struct MergeGameItem;

/// Shows the icon of one item, or nothing. A view is set up once and then reused for item after item.
class BaseBoardItem : public UiComponent, public IBoardItem
{
public:
    static void Describe(Platform::Type<BaseBoardItem>& type);

    /// Empty while the view shows no item. The chain and the level then keep their last values.
    const std::string& Key() const { return key; }
    const std::string& Type() const override { return chainName; }
    int Level() const override { return level; }
    bool IsActive() const { return !key.empty(); }
    OrvelEngine::UI::OrvelImage& IconImage() const { return *icon; }
    Node& RtIcon() const;
    std::string ToString() const override { return key; }

    /// Leaves the view hidden.
    virtual void Setup(const MergeGameSettingsAbstract& boardSettings);
    virtual void Hide();

    /// Members that `jsonData` lacks keep their values, so hide a view before giving it another item. A key that does
    /// not parse is logged and changes nothing else.
    void AssignKey(std::string_view itemKey, std::string_view jsonData = {});
    virtual void Assign(const std::string& type, int itemLevel);
    virtual void Assign(const IBoardItem& item);

    /// Brings the pictures in line with the state.
    virtual void UpdateInfo();
    void SetVisible(bool flag);
    virtual void SetVisibleIcon(bool flag);

    /// The state that is stored beside the key.
    virtual void MapJson(JsonMapper& /*json*/) {}

protected:
    const MergeGameSettingsAbstract& Settings() const { return *settings; }
    /// Changes the key and nothing else.
    void SetLevel(int value);

private:
    Ref<OrvelEngine::UI::OrvelImage> icon;
    Ref<const MergeGameSettingsAbstract> settings;
    std::string key;
    std::string chainName;
    int level = 0;
};

/// A view that belongs to a stored row, and that can wobble as half of a hinted pair.
class UiBaseBoardItem : public BaseBoardItem
{
public:
    static void Describe(Platform::Type<UiBaseBoardItem>& type);

    /// The row that the view was restored from, or 0. It stays with the view, whatever items come and go.
    int DatabaseId() const { return databaseId; }

    using BaseBoardItem::Assign;
    void Assign(const MergeGameItem& model);
    /// The state as JSON; empty when there is none worth storing.
    std::string GetData() const;

    /// `progress` swings between 0 and 1.
    void OnPairAnimation(float progress);
    void CancelPairAnimation() { OnPairAnimation(0); }

protected:
    virtual bool IsNeedSerialize() const { return false; }

private:
    int databaseId = 0;
};

/// The item that a task asks for. UpdateInfo is the place to show the mark.
class UiBoardTaskItemAbstract : public UiBaseBoardItem
{
public:
    static void Describe(Platform::Type<UiBoardTaskItemAbstract>& type);

    /// Whether the board has an item that could be handed in.
    bool TaskMark() const { return taskMark; }
    void SetTaskMark(bool flag);

private:
    bool taskMark = false;
};

/// The card of a task on a board's list of orders, which every board draws alike: while the board has the item, the
/// mark and the button that serves it show on the back of a served task, and otherwise the button that finds it.
class UiTaskCard : public UiBoardTaskItemAbstract
{
public:
    static void Describe(Platform::Type<UiTaskCard>& type);

    void UpdateInfo() override;

private:
    Ref<Platform::Node> completedMark;
    Ref<Platform::Node> completeButton;
    Ref<Platform::Node> showButton;
    Ref<OrvelEngine::UI::OrvelImage> cellBack;
};

} // namespace Game::MergeGames::Common
