#pragma once

#include "engine/core/events.h"
#include "game/merge/main/level/emitter_model.h"
#include "game/ui/vocabulary.h"
#include "platform/math/color.h"
#include "platform/ui/ui_component.h"

#include <memory>

namespace Platform
{
class Image;
}

namespace OrvelEngine::UI
{
class OrvelButton;
class OrvelImage;
} // namespace OrvelEngine::UI

namespace Game::MergeGames::MergeGame
{

class LevelInfo;
class MergeGameSettings;

/// The icon of one chain that an emitter drops.
class EmitterItem final : public Component
{
public:
    static void Describe(Type<EmitterItem>& type);

    void AssignItem(const std::string& itemType, const MergeGameSettings& settings);
    void Hide();

private:
    Ref<UI::OrvelImage> icon;
};

/// One arrangement of such icons. An emitter has a set for each number of chains.
class EmitterItemsSet final : public Component
{
public:
    static void Describe(Type<EmitterItemsSet>& type);

    int ItemsCount() const { return static_cast<int>(items.size()); }
    void Show(const std::vector<std::string>& itemTypes, const MergeGameSettings& settings);
    void Hide();

private:
    Ref<Node> panel;
    std::vector<Ref<EmitterItem>> items;
};

/// A source of items beside the board. It holds a stock that recharges over time, and locks when that runs out. What a
/// tap costs and where the item lands is up to the scene.
class Emitter final : public UiComponent
{
public:
    /// Seconds for which a freshly locked emitter ignores taps, so that a player who is tapping away does not open the
    /// offer to unlock it.
    static constexpr int SkipButtonTimeout = 2;

    static void Describe(Type<Emitter>& type);

    /// A picture of the emitter view at `source`, on `targetCanvas` and at the same place on the screen. The caller
    /// destroys it.
    static Node& CreateCopy(const RectTransform& source, const Canvas& sourceCanvas, const Canvas& targetCanvas);

    /// Without `onUnlockEmitter` the view is for display only. `serializeAction` must save the model.
    void Setup(Callback<void(bool canPlaySound)> onUnlockEmitter, Callback<void()> serializeAction);
    /// Binds the view to the level's emitter number `emitterIndex`, from 0, and shows it.
    void Assign(int emitterIndex, std::shared_ptr<const LevelInfo> level, const MergeGameSettings& settings,
                std::shared_ptr<EmitterModel> emitterModel);
    /// Catches up, silently, with the time that the scene was off.
    void Activate();
    /// Both drop the model; after Stop the view keeps its look.
    void Hide();
    void Stop() { model.reset(); }
    void Disable();

    bool HasModel() const { return model != nullptr; }
    int Index() const { return index; }
    bool Locked() const { return locked; }
    bool Visible() const;
    void SetVisible(bool value);
    bool Pause() const { return pause; }
    void SetPause(bool value) { pause = value; }
    bool IsVisibleSkipButton() const { return skipButton->ActiveSelf(); }
    void SetVisibleSkipButton(bool flag) { skipButton->SetActive(flag); }

    /// Empty until the first Assign.
    const EmitterConfig& Config() const;
    const BoardItems& ItemsDropList() const { return Config().Items; }
    /// The position of the next item in the drop list, and that item. Without a model they are 0 and null.
    int Drop() const { return model ? model->DropIndex : 0; }
    const BoardItem* DropItem() const;
    int ItemsCount() const { return model ? model->ItemsCount : 0; }

    /// Uses up the item that has just been dropped.
    void NextItem();
    void UnlockMinItems() { Unlocktems(Config().MinItems); }
    /// Unlocks at once, with that stock.
    void Unlocktems(int itemsCount);

    // Times are in seconds.
    bool TimerIsActive() const { return model && model->ItemsTimer > 0; }
    /// Of the item that is recharging.
    std::int64_t GetItemsElapsedTime() const;
    /// How much of its GetChargeTime a locked emitter has behind it, and how much ahead. Both are 0 while unlocked.
    std::int64_t GetAllItemsElapsedTime() const;
    std::int64_t GetRemainningTime() const;
    std::int64_t GetChargeTime() const;

    void AnimateIcon(float alpha);
    void CancelIconAnimation() { AnimateIcon(1); }
    /// Writes the state to the log.
    void InfoItemsCount() const;

    OrvelEvent<Emitter*> OnClick;

protected:
    void OnUpdate() override;

private:
    void UpdateEmitter(bool canPlaySound);
    void UpdateTimerPanel();
    void OnButtonClick();

    Ref<Node> timerPanel;
    Ref<Image> timerImage;
    Ref<UI::OrvelButton> button;
    std::vector<Ref<EmitterItemsSet>> itemsSets;
    Ref<UI::OrvelImage> energyIcon;
    Ref<Node> skipButton;

    Callback<void(bool)> onUnlock;
    Callback<void()> serialize;
    std::shared_ptr<EmitterModel> model;
    std::shared_ptr<const LevelInfo> levelInfo;
    Color energyIconColor = Color::White();
    int index = 0;
    bool locked = false;
    bool pause = false;
};

} // namespace Game::MergeGames::MergeGame
