/*
 * Shows an emitter's stock and lock state, and moves its model on with the clock. Setup takes the
 * callbacks, Assign binds a level's emitter and its model, and from then on OnUpdate calls
 * UpdateEmitter while the timer is active. UpdateEmitter is where `locked` is brought in line with
 * the model, and where unlocking is reported and changes are saved. It calls both callbacks
 * unchecked, so an emitter that gets a model must first have been set up with them.
 */
#include "game/merge/main/emitters/emitter.h"

#include "engine/core/logger.h"
#include "engine/core/scene_utils.h"
#include "engine/core/time/orvel_time.h"
#include "engine/ui/widgets/orvel_button.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/merge_game_settings.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

void EmitterItem::Describe(Type<EmitterItem>& type)
{
    type.Base<Component>().Field("icon", &EmitterItem::icon);
}

void EmitterItem::AssignItem(const std::string& itemType, const MergeGameSettings& settings)
{
    Common::UiHelper::SetEmitterIconSprite(*icon, itemType, settings.Resm());
    GetNode().SetActive(true);
}

void EmitterItem::Hide()
{
    icon->ResetSprite();
    GetNode().SetActive(false);
}

void EmitterItemsSet::Describe(Type<EmitterItemsSet>& type)
{
    type.Base<Component>().Field("panel", &EmitterItemsSet::panel).Field("items", &EmitterItemsSet::items);
}

// Icons beyond the end of the list are hidden: a set of three given two chains shows two.
void EmitterItemsSet::Show(const std::vector<std::string>& itemTypes, const MergeGameSettings& settings)
{
    panel->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (i < itemTypes.size())
        {
            items[i]->AssignItem(itemTypes[i], settings);
        }
        else
        {
            items[i]->Hide();
        }
    }
}

void EmitterItemsSet::Hide()
{
    panel->SetActive(false);
    for (const auto& item : items)
    {
        item->Hide();
    }
}

void Emitter::Describe(Type<Emitter>& type)
{
    type.Base<UiComponent>()
        .Field("timerPanel", &Emitter::timerPanel)
        .Field("timerImage", &Emitter::timerImage)
        .Field("button", &Emitter::button)
        .Field("itemsSets", &Emitter::itemsSets)
        .Field("energyIcon", &Emitter::energyIcon)
        .Field("skipButton", &Emitter::skipButton)
        .Property("OnClick", &Emitter::OnClick)
        .Property("Index", &Emitter::Index)
        .Property("Locked", &Emitter::Locked)
        .Property("Visible", &Emitter::Visible)
        .Property("Pause", &Emitter::Pause)
        .Property("Config", &Emitter::Config)
        .Property("ItemsDropList", &Emitter::ItemsDropList)
        .Property("Drop", &Emitter::Drop)
        .Property("DropItem", &Emitter::DropItem)
        .Property("ItemsCount", &Emitter::ItemsCount)
        .Property("TimerIsActive", &Emitter::TimerIsActive)
        .Method("IsVisibleSkipButton", &Emitter::IsVisibleSkipButton)
        .Method("SetVisibleSkipButton", &Emitter::SetVisibleSkipButton)
        .Method("GetChargeTime", &Emitter::GetChargeTime)
        .Method("GetRemainningTime", &Emitter::GetRemainningTime)
        .Method("UnlockMinItems", &Emitter::UnlockMinItems)
        .Method("Unlocktems", &Emitter::Unlocktems)
        .Method("InfoItemsCount", &Emitter::InfoItemsCount);
}

Node& Emitter::CreateCopy(const RectTransform& source, const Canvas& sourceCanvas, const Canvas& targetCanvas)
{
    Node& copy = source.GetNode().Clone(&targetCanvas.GetNode());
    const Vector2 screenPoint = Utils::CanvasToScreenPoint(source.GetNode().Position().XY(), sourceCanvas).XY();
    // The canvases need not share coordinates, so the position goes by way of the screen. The
    // depth stays that of the copy.
    copy.SetPosition({Utils::ScreenToCanvasPoint(screenPoint, targetCanvas).XY(), copy.Position().z});

    // A sprite that was handed to its image has no name by which the copy could find it.
    const auto originals = source.GetNode().GetComponentsInChildren<UI::OrvelImage>();
    const auto images = copy.GetComponentsInChildren<UI::OrvelImage>();
    // Images are paired by their position in the two lists; the smaller size keeps the index
    // within both.
    for (std::size_t i = 0; i < std::min(originals.size(), images.size()); ++i)
    {
        images[i]->SetSprite(originals[i]->GetLoadedSprite());
    }

    if (auto* emitter = copy.GetComponent<Emitter>())
    {
        emitter->Disable();
    }
    return copy;
}

void Emitter::Setup(Callback<void(bool)> onUnlockEmitter, Callback<void()> serializeAction)
{
    if (!onUnlockEmitter)
    {
        // For display only, `locked` still has its initial false, so this hides the timer and
        // shows the energy icon. With the raycast target off, the button's image does not catch
        // taps.
        UpdateTimerPanel();
        button->GetOrvelImage().GetImage().SetRaycastTarget(false);
        return;
    }
    button->OnClick.AddListener(this, &Emitter::OnButtonClick);
    onUnlock = std::move(onUnlockEmitter);
    serialize = std::move(serializeAction);
    // AnimateIcon scales this colour, so it has to be read before any blinking; a half-faded icon
    // would otherwise become the new full strength.
    energyIconColor = energyIcon->GetImage().GetColor();
}

void Emitter::Assign(int emitterIndex, std::shared_ptr<const LevelInfo> level, const MergeGameSettings& settings,
                     std::shared_ptr<EmitterModel> emitterModel)
{
    index = emitterIndex;
    levelInfo = std::move(level);
    model = std::move(emitterModel);

    // The level may have changed since the model was saved.
    const EmitterConfig& config = Config();
    // A saved index of 5 with three items left becomes 2, and a negative one becomes 0. The size
    // is the divisor here, so the drop list must hold at least one item.
    model->DropIndex = std::max(model->DropIndex, 0) % static_cast<int>(config.Items.size());
    model->ItemsCount = std::min(model->ItemsCount, config.MaxItems);

    const std::vector<std::string> chains = config.DistinctChains();
    for (const auto& set : itemsSets)
    {
        // The set shown is the one with exactly as many icons as there are chains. Without a match
        // no icons appear.
        if (set->ItemsCount() == std::ssize(chains))
        {
            set->Show(chains, settings);
        }
        else
        {
            set->Hide();
        }
    }

    // This comes first because the two calls after it read `locked`, which may still be that of
    // the emitter shown before. One that is locked when bound offers the skip button at once,
    // without the wait that OnUpdate applies.
    UpdateEmitter(true);
    UpdateTimerPanel();
    SetVisibleSkipButton(locked);
    SetVisible(true);
}

void Emitter::Activate()
{
    if (model)
    {
        UpdateEmitter(false);
        UpdateTimerPanel();
    }
}

void Emitter::Hide()
{
    Stop();
    SetVisible(false);
}

void Emitter::Disable()
{
    button->SetInteractable(false);
    GetNode().SetLocalScale(Vector3::Uniform(1));
    energyIcon->GetNode().SetActive(false);
}

bool Emitter::Visible() const
{
    return button->GetNode().ActiveInHierarchy();
}

void Emitter::SetVisible(bool value)
{
    button->GetNode().SetActive(value);
}

// After Stop the level is still held, so the config stays available without a model. The reference
// leads into that level; do not keep it across another Assign.
const EmitterConfig& Emitter::Config() const
{
    static const EmitterConfig Unbound;
    return levelInfo ? levelInfo->Emitters().at(static_cast<std::size_t>(index)) : Unbound;
}

const BoardItem* Emitter::DropItem() const
{
    return model ? &ItemsDropList().at(static_cast<std::size_t>(model->DropIndex)) : nullptr;
}

void Emitter::NextItem()
{
    if (!model)
    {
        return;
    }
    model->TakeItem(static_cast<int>(Config().Items.size()), Utils::UtcUnixTimeAsLong());
    // Saved here because UpdateEmitter saves just when the model recharged or the lock switched,
    // and a dropped item need not cause either.
    serialize();
    UpdateEmitter(true);
    UpdateTimerPanel();
}

void Emitter::Unlocktems(int itemsCount)
{
    if (!model)
    {
        return;
    }
    model->ItemsTimer = model->ChangeStateTime = Utils::UtcUnixTimeAsLong();
    // The flag makes UpdateEmitter see a locked emitter as switched, so the unlock callback, the
    // panel and the skip button follow from there. An emitter that was already unlocked gets the
    // new stock without the callback.
    model->ChargeFlag = 1;
    model->ItemsCount = itemsCount;
    UpdateEmitter(true);
    UpdateTimerPanel();
    serialize();
}

std::int64_t Emitter::GetItemsElapsedTime() const
{
    return model ? model->ElapsedTime(Utils::UtcUnixTimeAsLong()) : 0;
}

std::int64_t Emitter::GetAllItemsElapsedTime() const
{
    // Items in stock count as full cooldowns. With MinItems 5, a cooldown of 60, two items and 30
    // seconds on the third, 150 of 300 seconds are done and 150 remain. The 64-bit factor keeps
    // the product from overflowing an int.
    return locked ? GetItemsElapsedTime() + std::int64_t{ItemsCount()} * Config().ItemCoolDown : 0;
}

std::int64_t Emitter::GetRemainningTime() const
{
    return locked ? GetChargeTime() - GetAllItemsElapsedTime() : 0;
}

std::int64_t Emitter::GetChargeTime() const
{
    return std::int64_t{Config().MinItems} * Config().ItemCoolDown;
}

void Emitter::AnimateIcon(float alpha)
{
    // The factor applies to the stored colour, not the current one, so repeated steps do not add
    // up: a base alpha of 0.8 at 0.5 gives 0.4 each time.
    energyIcon->GetImage().SetColor(energyIconColor.WithAlpha(energyIconColor.a * alpha));
}

void Emitter::InfoItemsCount() const
{
    ConsoleLogger("Emitter").WarningFormat("[{0}] items = {1}/{2}/{3}, charge = {4}, locked = {5}, timer = {6}", index,
                                           ItemsCount(), Config().MinItems, Config().MaxItems,
                                           model ? model->ChargeFlag : 0, locked, TimerIsActive());
}

void Emitter::OnUpdate()
{
    UiComponent::OnUpdate();
    // A pause stops just this polling. The times come from the wall clock, which runs on, and
    // NextItem, Unlocktems and Activate still update the emitter.
    if (!TimerIsActive() || pause)
    {
        return;
    }
    UpdateEmitter(true);
    // The update may just have unlocked the emitter, and then its timer panel is already hidden.
    if (!locked)
    {
        return;
    }

    // At least 1, so that a config without a cooldown or a minimum does not divide by zero.
    const auto chargeTime = static_cast<float>(std::max<std::int64_t>(GetChargeTime(), 1));
    timerImage->SetFillAmount(1 - static_cast<float>(GetAllItemsElapsedTime()) / chargeTime);
    // A clock that was set back must not hide the offer until it has caught up.
    const std::int64_t lockedFor = Utils::UtcUnixTimeAsLong() - model->ChangeStateTime;
    // Locked at second 100, the emitter offers the button from second 102.
    if (lockedFor >= SkipButtonTimeout || lockedFor < 0)
    {
        SetVisibleSkipButton(true);
    }
}

void Emitter::UpdateEmitter(bool canPlaySound)
{
    if (!model)
    {
        locked = false;
        return;
    }

    // One reading of the clock serves both the recharge and the time of the switch.
    const std::int64_t now = Utils::UtcUnixTimeAsLong();
    const bool recharged = model->Recharge(Config().Rates(), now);
    // A ChargeFlag of 0 means locked. The comparison is with what the view last showed, so binding
    // a locked model to a fresh view counts as a switch too.
    const bool switched = locked != (model->ChargeFlag == 0);
    if (switched)
    {
        // Flipped before UpdateTimerPanel, which picks the panel or the icon by it.
        locked = !locked;
        SetVisibleSkipButton(false);
        UpdateTimerPanel();
        model->ChangeStateTime = now;
        if (!locked)
        {
            onUnlock(canPlaySound);
        }
    }
    if (switched || recharged)
    {
        // Saving comes last so that the new ChangeStateTime is included.
        serialize();
    }
}

void Emitter::UpdateTimerPanel()
{
    timerPanel->SetActive(locked);
    energyIcon->GetNode().SetActive(!locked);
}

void Emitter::OnButtonClick()
{
    // A locked emitter passes a tap on when the skip button is showing; until then the tap is
    // ignored.
    if (!locked || IsVisibleSkipButton())
    {
        OnClick.Invoke(this);
    }
}

} // namespace Game::MergeGames::MergeGame
