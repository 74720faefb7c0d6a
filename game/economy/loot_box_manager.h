#pragma once

#include "game/economy/loot_box.h"

#include <deque>
#include <map>
#include <memory>
#include <string_view>

namespace OrvelEngine
{
class LuaScriptHelper;
}

namespace Game::Types::LootBoxes
{

/// The close-up in which boxes are opened, as the manager drives it. That scene's component implements it.
class ILootBoxOpeningScene : public virtual Object
{
public:
    static constexpr const char* SceneName = "lootbox_opening";

    /// `onAnimationComplete` runs when the content is on show, or with true when the animation is cut short.
    /// `onClaim` runs when the player has pressed the button after that.
    virtual void StartAnimation(std::shared_ptr<ILootBox> lootBox, Callback<void(bool forced)> onAnimationComplete,
                                Callback<void()> onClaim) = 0;
    /// Whether the opening follows a purchase, so that the player goes back to the bank afterwards.
    virtual bool FlagOpenBank() const = 0;
};

/// Rolls loot boxes with the scripts in "lootboxes/", and keeps those that are not opened yet.
class ILootBoxManager : public virtual Object
{
public:
    /// A new box that is not queued; null, after an error line, when the script fails.
    virtual std::shared_ptr<ILootBox> CreateLootBox(LootBoxType type, const std::string& source) = 0;
    virtual std::shared_ptr<ILootBox> CreateLootBox(const std::string& lootTable, const std::string& source) = 0;

    virtual bool AddLootBox(LootBoxType type, const std::string& source) = 0;
    /// False for a null or invalid box.
    virtual bool AddLootBox(std::shared_ptr<ILootBox> lootBox) = 0;

    /// Queues the box and opens the whole queue.
    virtual void OpenLootBox(std::shared_ptr<ILootBox> lootBox, Callback<void()> onComplete = {}) = 0;
    /// Reports once: true when the queue has been opened to its end; false when it was empty, when the close-up could
    /// not open, and when it was closed early. A call made during an opening ends with that opening.
    virtual void OpenLootBoxes(Callback<void(bool)> onComplete = {}) = 0;
    /// Grants a box without showing it.
    virtual void ReceiveContent(std::shared_ptr<ILootBox> lootBox) = 0;

    static void Describe(Type<ILootBoxManager>& type);
};

/// A box stays in the stored queue until the very transaction that grants its content, and the queue in memory follows
/// the stored one when writes are rolled back. Create the manager after the collections and the main game's resource
/// manager, or stored cards and items are dropped as unknown.
class LootBoxManager final : public ILootBoxManager
{
public:
    LootBoxManager();
    ~LootBoxManager() override;

    std::shared_ptr<ILootBox> CreateLootBox(LootBoxType type, const std::string& source) override;
    std::shared_ptr<ILootBox> CreateLootBox(const std::string& lootTable, const std::string& source) override;
    bool AddLootBox(LootBoxType type, const std::string& source) override;
    bool AddLootBox(std::shared_ptr<ILootBox> lootBox) override;
    void OpenLootBox(std::shared_ptr<ILootBox> lootBox, Callback<void()> onComplete = {}) override;
    void OpenLootBoxes(Callback<void(bool)> onComplete = {}) override;
    void ReceiveContent(std::shared_ptr<ILootBox> lootBox) override;

    /// The boxes whose content has not been granted, oldest first.
    const std::deque<std::shared_ptr<ILootBox>>& Queued() const { return lootboxes; }

    static void Describe(Type<LootBoxManager>& type);

private:
    /// The state of one of the loot scripts, loaded at its first roll and kept for the next ones, as loading a state
    /// costs several times what a roll does.
    OrvelEngine::LuaScriptHelper& Script(std::string_view name);
    static std::deque<std::shared_ptr<ILootBox>> ReadStored();
    void Store() const;
    /// Brings the queue back to the stored one after a rollback.
    void ReadBack();
    void OnCloseupOpened(bool success);
    bool OnCloseupClosing(bool forced);
    /// After the last box, closes the close-up and hands out the rewards of completed collections.
    void ShowNextBox();
    void OnClaim();
    /// Ends the opening, and gives the calls that waited for it.
    std::vector<Callback<void(bool)>> EndOpening();

    std::deque<std::shared_ptr<ILootBox>> lootboxes;
    /// The calls that wait for the opening; there is one exactly while this is not empty.
    std::vector<Callback<void(bool)>> waiting;
    bool closeupLoading = false;
    /// The box on show, until its content is granted.
    std::shared_ptr<ILootBox> shownBox;
    std::map<std::string, std::unique_ptr<OrvelEngine::LuaScriptHelper>, std::less<>> scripts;
};

} // namespace Game::Types::LootBoxes
