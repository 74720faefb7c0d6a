#pragma once

// What the main game's row of tasks is made of.

#include "game/merge/common/views/cells.h"
#include "game/ui/vocabulary.h"

namespace Game::MergeGames::MergeGame
{

class MergeGameSettings;

/// A task, with the customer who asks for it.
class TaskCell final : public Common::TaskCellAbstract
{
public:
    static void Describe(Type<TaskCell>& type);

    /// Any number from 0 will do: the template's customers take turns.
    void SetCustomer(int number);

private:
    Ref<UI::OrvelImage> customer;
    std::vector<std::string> customerSprites;
};

/// The card with the item that a task asks for. It changes its look while the board has that item.
class UiTaskBoardItem final : public Common::UiTaskCard
{
public:
    static void Describe(Platform::Type<UiTaskBoardItem>& type);
};

/// The button that shows the top of the stack of bought items. It starts hidden.
class ItemsStack final : public UiComponent
{
public:
    static void Describe(Type<ItemsStack>& type);

    /// Reads the stack again. It does not show or hide the button.
    void UpdateItemsStack(const MergeGameSettings& settings);
    bool HasItem() const { return hasItem; }
    bool Visible() const { return GetNode().ActiveSelf(); }
    void SetVisible(bool value);
    Vector2 Size() const { return GetRectTransform().Size(); }

    Callback<void()> OnClick;

protected:
    void OnCreate() override;

private:
    Ref<Button> button;
    Ref<UI::OrvelImage> icon;
    bool hasItem = false;
};

} // namespace Game::MergeGames::MergeGame
