/*
 * Shows rewards as popups that rise from a point and, when an animation handler is set, fade out.
 * The throwing methods gather picture and text, ThrowObject places a popup and starts its tweens,
 * and the caller then fills in the contents. Popups are recycled: a finished one is hidden and
 * kept in the idle stack of its kind, and TakePopup brings it back to its template's look before
 * the next use. One popup can wait for another when the calls run in this order: throw the first,
 * StoreLastObject, throw the second, SetLastObjectAfterStored. Item icons are counted by key, so
 * popups sharing one load it once and the last to finish unloads it.
 */
#include "game/events/board_game/rewards_animator.h"

#include "engine/core/scene_utils.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/data/tools.h"
#include "game/economy/collection_interfaces.h"
#include "game/economy/constants.h"
#include "platform/core/console.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <stdexcept>

namespace Game::GameEvents::BoardGame
{

using OrvelEngine::ResourceSystem::ResourceType;

void PopupReward::Describe(Type<PopupReward>& type)
{
    using Self = PopupReward;
    type.Base<UiComponent>()
        .Field("rImage", &Self::rImage)
        .Field("rText", &Self::rText)
        .Field("rCaption", &Self::rCaption)
        .Field("canvasGroup", &Self::canvasGroup)
        .Method("SetInfo", &Self::SetInfo)
        .Method("SetText", &Self::SetText)
        .Method("SetCaption", &Self::SetCaption);
    // A template may leave out either label.
    References::Optional(type, {"rText", "rCaption"});
}

// The sprite is passed on even when null, as happens when an item's icon could not be loaded, so a
// recycled popup does not keep the picture of its previous throw.
void PopupReward::SetData(const std::shared_ptr<OrvelEngine::ResourceSystem::LoadedSprite>& sprite,
                          const std::optional<std::string>& text, const std::optional<std::string>& caption)
{
    if (rImage)
    {
        rImage->SetSprite(sprite);
    }
    SetText(text);
    SetCaption(caption);
}

// The picture is set again when its name, group or type differs, or when the image has no loaded
// sprite even though the name matches. The labels are set on each call, since the same picture may
// come with another amount.
void PopupReward::SetData(const std::string& spriteName, const std::optional<std::string>& text,
                          const std::optional<std::string>& caption, const std::string& group, ResourceType type)
{
    // A popup thrown again often shows the picture it showed before.
    if (rImage && (!rImage->GetLoadedSprite() || rImage->Sprite() != spriteName || rImage->Group() != group ||
                   rImage->ResType() != type))
    {
        rImage->SetSprite(spriteName, group, type);
    }
    SetText(text);
    SetCaption(caption);
}

// Takes the caption first, the reverse of SetData, and leaves the picture alone. That is why
// TakePopup has to restore the template's picture on a recycled Info popup.
void PopupReward::SetInfo(const std::optional<std::string>& caption, const std::optional<std::string>& text)
{
    SetCaption(caption);
    SetText(text);
}

namespace
{

// No value hides the label's whole node, while an empty string keeps it active with nothing
// written. The node is switched in both cases because a recycled popup may have had the label
// hidden by its last throw.
void ShowLabel(Platform::Text* label, const std::optional<std::string>& text)
{
    if (!label)
    {
        return;
    }
    label->GetNode().SetActive(text.has_value());
    if (text)
    {
        label->SetText(*text);
    }
}

} // namespace

void PopupReward::SetText(const std::optional<std::string>& text)
{
    ShowLabel(rText.Get(), text);
}

void PopupReward::SetCaption(const std::optional<std::string>& caption)
{
    ShowLabel(rCaption.Get(), caption);
}

void RewardsAnimator::Describe(Type<RewardsAnimator>& type)
{
    using Self = RewardsAnimator;
    type.Base<UiComponent>()
        .Field("canvas", &Self::canvas)
        .Field("templateBig", &Self::templateBig)
        .Field("templateLocal", &Self::templateLocal)
        .Field("templateInfo", &Self::templateInfo)
        .Field("root", &Self::root)
        .Field("basePos", &Self::basePos)
        .Field("distance", &Self::distance)
        .Field("timeBig", &Self::timeBig)
        .Field("timeLocal", &Self::timeLocal)
        .Method("Initialize", &Self::Initialize)
        .Method("StoreLastObject", &Self::StoreLastObject)
        .Method("SetLastObjectAfterStored", &Self::SetLastObjectAfterStored);
}

void RewardsAnimator::OnCreate()
{
    _srManager = OrvelEngine::ResourceSystem::ResManagerProvider::GetManager<
        OrvelEngine::ResourceSystem::IGraphSpriteResManager>();
    if (const auto* locale = OrvelEngine::LocaleManager::Instance())
    {
        _scoreTmplt = locale->GetString("common", "ADD_SCORE_TMPLT");
    }
}

// Popups thrown while no handler is set play their rise alone, without the fade, and cannot be
// paused to wait for another.
void RewardsAnimator::Initialize(OrvelEngine::IAnimationHandler* handler)
{
    _animationHandler = handler;
}

std::string RewardsAnimator::FormatValue(std::int64_t value) const
{
    return Platform::Format(_scoreTmplt, Helpers::Tools::NumberToString(value));
}

// Returns a pointer into the currency table, or null after logging an unknown currency; the
// callers then throw nothing.
const std::string* RewardsAnimator::RewardIconOf(CurrencyType currency) const
{
    const auto& table = Constants::Currency();
    const auto found = table.find(currency);
    if (found == table.end())
    {
        Platform::Console::Error(Platform::Format("There is no info for currency '{0}'!", EnumName(currency)));
        return nullptr;
    }
    return &found->second.RewardIconName;
}

// Returns the popup already placed and started, for the caller to fill in. Without a template or
// root it returns null and never runs `onComplete`, so a caller holding something for the popup
// must let it go itself.
PopupReward* RewardsAnimator::ThrowObject(Templates kind, std::optional<Vector2> screenPoint,
                                          Platform::Callback<void(bool)> onComplete)
{
    const PopupReward* popupTemplate = nullptr;
    switch (kind)
    {
    case Templates::Info:
        popupTemplate = templateInfo.Get();
        break;
    case Templates::Big:
        popupTemplate = templateBig.Get();
        break;
    case Templates::Local:
        popupTemplate = templateLocal.Get();
        break;
    default:
        throw std::out_of_range("kind");
    }
    if (!popupTemplate || !root)
    {
        Platform::Console::Error(ToString() + ": no template or root for the popup");
        return nullptr;
    }

    // The start and the lifetime depend on the point, not on the kind: without a point, or without
    // a canvas to convert it, even a Local popup starts at `basePos` and lasts `timeBig`.
    float life = timeBig;
    Vector2 start = basePos;
    if (screenPoint && canvas)
    {
        life = timeLocal;
        const Vector3 world = OrvelEngine::Utils::ScreenToCanvasPoint(*screenPoint, *canvas);
        // Popups are children of the root and are placed by local position, so the canvas point
        // has to be brought into the root's space.
        start = root->InverseTransformPoint(world).XY();
    }

    PopupReward* popup = TakePopup(kind, *popupTemplate);
    Node& node = popup->GetNode();
    const auto* rootRect = root->GetComponent<RectTransform>();
    const auto* popupRect = node.GetComponent<RectTransform>();
    if (rootRect && popupRect)
    {
        // A popup at a tile of the board's edge stands whole inside the root, so that its text is not cut by the
        // side of the screen.
        const auto& inside = rootRect->LocalRect();
        const float half = popupRect->LocalRect().width / 2;
        // Clamping needs its lower bound not above the upper one, so a popup wider than the root
        // keeps its x. Otherwise, with a root from -300 to 300 and a popup 200 wide, x is held
        // between -200 and 200, and a start at 280 becomes 200.
        if (inside.width >= 2 * half)
        {
            start.x = std::clamp(start.x, inside.x + half, inside.XMax() - half);
        }
    }
    node.SetLocalPosition(Vector3(start, node.LocalPosition().z));
    _lastObj = popup;

    // The popup itself is the key of its animation group; pausing and resuming it later must use
    // the same key.
    const Platform::Value group = Platform::Value::OfObject(popup);
    // A popup rises its distance, but no higher than the root's own rectangle lets it stand whole, so that the
    // popups of the top row stay clear of what lies above the board.
    float top = start.y + static_cast<float>(distance);
    if (rootRect && popupRect)
    {
        // With the root's top at 400 and a popup 100 high, the highest position is 350: a start at
        // 300 with a distance of 150 stops at 350 instead of 450. A start at 380 is already above
        // that, and the outer max keeps it at 380 rather than letting it sink.
        const float highest = rootRect->LocalRect().YMax() - popupRect->LocalRect().height / 2;
        top = std::max(start.y, std::min(top, highest));
    }
    Node* moved = &node;
    const auto rise = Platform::Tween::Value(popup, start.y, top, life,
                                             Platform::Callback<void(float)>(popup,
                                                                             [moved](float y) {
                                                                                 // The position is read afresh and just y is
                                                                                 // replaced, so x and z stay as they were placed.
                                                                                 Vector3 at = moved->LocalPosition();
                                                                                 at.y = y;
                                                                                 moved->SetLocalPosition(at);
                                                                             }))
                          .Ease(Platform::Ease::OutCubic);
    const Ref<PopupReward> self = popup;
    const auto finished = [this, self, kind, onComplete](bool forced) {
        // This must come before KeepPopup, which clears `_storedObj`: the other way round the
        // comparison would fail and the waiting popup would stay hidden and paused.
        if (self && self == _storedObj)
        {
            if (_nextObj)
            {
                _nextObj->GetNode().SetActive(true);
                if (_animationHandler)
                {
                    _animationHandler->ResumeGroup(Platform::Value::OfObject(_nextObj.Get()));
                }
            }
            _nextObj = nullptr;
            _storedObj = nullptr;
        }
        if (self)
        {
            KeepPopup(kind, *self);
        }
        // Runs last, when the popup is already idle and the waiting slots are free, so a callback
        // that throws again can reuse this very popup.
        onComplete(forced);
    };
    if (_animationHandler)
    {
        // The end of the rise carries the finishing work; the fade is registered in the same group
        // with no callback, so that work is not done twice.
        _animationHandler->RegisterEx(rise, group,
                                      OrvelEngine::AnimationGroupCallback(
                                          this, [finished](const Platform::Value&, bool forced) { finished(forced); }));
        if (auto* fading = popup->CanvasGroup())
        {
            // The fade takes the last 0.2 seconds, ending together with the rise: a life of 1.5
            // gives a delay of 1.3. For a life under 0.2 the delay stays at zero instead of going
            // negative.
            _animationHandler->RegisterEx(Platform::Tween::Alpha(fading, 0.0f, 0.2f).Delay(std::max(life - 0.2f, 0.0f)),
                                          group, nullptr);
        }
    }
    else
    {
        rise.OnComplete(this, [finished] { finished(false); });
    }
    return popup;
}

// Reuses the most recently kept popup of the kind, or clones the template under the root when none
// is left. The caller must have checked the root and the template first.
PopupReward* RewardsAnimator::TakePopup(Templates kind, const PopupReward& popupTemplate)
{
    auto& idle = _idle.at(static_cast<std::size_t>(kind));
    while (!idle.empty())
    {
        const Ref<PopupReward> kept = idle.back();
        idle.pop_back();
        // A kept popup may have been destroyed since; its empty reference has already been taken
        // off the stack, and the search goes on.
        if (!kept)
        {
            continue;
        }
        Node& node = kept->GetNode();
        // Drawn over the popups thrown before it, as a new one would be.
        node.SetAsLastSibling();
        node.SetActive(true);
        // The fade of the last throw ended at alpha 0, so without this the recycled popup would be
        // invisible.
        if (auto* fading = kept->CanvasGroup(); fading && popupTemplate.CanvasGroup())
        {
            fading->SetAlpha(popupTemplate.CanvasGroup()->Alpha());
        }
        // Not every Info popup sets a picture: such a one shows the template's, as a new one would.
        const OrvelEngine::UI::OrvelImage* picture = popupTemplate.rImage.Get();
        // Big and Local throws set a picture through SetData afterwards, so they need no reset. An
        // Info popup may still carry one from ThrowCustom.
        if (kind == Templates::Info && kept->rImage && picture &&
            (kept->rImage->GetLoadedSprite() != picture->GetLoadedSprite() ||
             kept->rImage->Sprite() != picture->Sprite()))
        {
            // A loaded sprite is shared directly; failing that the template's sprite name is set,
            // and a template with neither leaves the image empty.
            if (const auto sprite = picture->GetLoadedSprite())
            {
                kept->rImage->SetSprite(sprite);
            }
            else if (!picture->Sprite().empty())
            {
                kept->rImage->SetSprite(picture->Sprite(), picture->Group(), picture->ResType());
            }
            else
            {
                kept->rImage->ResetSprite();
            }
        }
        return kept.Get();
    }
    Node& node = popupTemplate.GetNode().Clone(root.Get());
    node.SetActive(true);
    return node.GetComponent<PopupReward>();
}

// `kind` must be the one the popup was thrown with, because the idle stack of a kind is expected
// to hold clones of that kind's template.
void RewardsAnimator::KeepPopup(Templates kind, PopupReward& popup)
{
    popup.GetNode().SetActive(false);
    // Nothing may wait for, or hold back, a popup that has gone.
    for (Ref<PopupReward>* held : {&_lastObj, &_storedObj, &_nextObj})
    {
        if (held->Get() == &popup)
        {
            *held = nullptr;
        }
    }
    _idle.at(static_cast<std::size_t>(kind)).emplace_back(&popup);
}

// Starts at `basePos` as a Big popup; the overload with x and y starts a Local one at that screen
// point.
void RewardsAnimator::ThrowCurrency(const CurrencyValue& value)
{
    if (const std::string* icon = RewardIconOf(value.Currency))
    {
        ThrowSprite(Templates::Big, std::nullopt, *icon, FormatValue(value.Value), std::nullopt, "common",
                    ResourceType::UISprite, {});
    }
}

void RewardsAnimator::ThrowCurrency(const CurrencyValue& value, float x, float y)
{
    if (const std::string* icon = RewardIconOf(value.Currency))
    {
        ThrowSprite(Templates::Local, Vector2{x, y}, *icon, FormatValue(value.Value), std::nullopt, "common",
                    ResourceType::UISprite, {});
    }
}

void RewardsAnimator::ThrowInfo(const std::string& caption, const CurrencyValue& value, float x, float y)
{
    const auto& table = Constants::Currency();
    const auto found = table.find(value.Currency);
    if (found == table.end())
    {
        Platform::Console::Error(Platform::Format("There is no info for currency '{0}'!", EnumName(value.Currency)));
        return;
    }
    // The icon is written into the text as a sprite tag, hence `IconName` here and not the
    // `RewardIconName` that RewardIconOf gives. The popup's own picture stays the template's.
    ThrowInfo(caption, "<sprite name=\"" + found->second.IconName + "\"> " + FormatValue(value.Value), x, y);
}

void RewardsAnimator::ThrowInfo(const std::string& caption, const std::string& text, float x, float y)
{
    if (auto* popup = ThrowObject(Templates::Info, Vector2{x, y}))
    {
        popup->SetInfo(caption, text);
    }
}

void RewardsAnimator::ThrowItem(const Collections::ICollectionItem& item)
{
    const std::string key = item.IconResKey();
    std::shared_ptr<OrvelEngine::ResourceSystem::LoadedSprite> sprite;
    // The icon is loaded once for the animator and held while any popup shows it: two popups of one card share it.
    const bool held = _srManager && !key.empty() && HoldItemIcon(key);
    if (held)
    {
        if (const auto resource = _srManager->GetResource(key))
        {
            sprite = resource->GetLoadedSprite();
        }
    }
    // `held` is captured so that a popup whose icon failed to load does not release it: a later
    // popup of the same key may have loaded it meanwhile, and its count would be lost.
    auto* popup =
        ThrowObject(Templates::Big, std::nullopt, Platform::Callback<void(bool)>(this, [this, key, held](bool) {
                        if (held)
                        {
                            ReleaseItemIcon(key);
                        }
                    }));
    if (popup)
    {
        popup->SetData(sprite, std::nullopt, std::nullopt);
    }
    else if (held)
    {
        // No popup means the completion callback will not run, so the hold is given back here.
        ReleaseItemIcon(key);
    }
}

// Counts the popups using an icon and loads it for the first. Two popups of one key take the count
// from 0 to 1 with a load, then to 2 without one; the releases bring it to 1, then to 0 with the
// unload. Needs `_srManager`, which ThrowItem checks before calling.
bool RewardsAnimator::HoldItemIcon(const std::string& key)
{
    int& uses = _itemIconUses[key];
    if (uses == 0 && !_srManager->HasResource(key, this) && !_srManager->LoadResource(key, this))
    {
        // Looking the key up created an entry with a count of zero; it is removed so that a failed
        // load leaves no trace and the next throw tries again.
        _itemIconUses.erase(key);
        return false;
    }
    ++uses;
    return true;
}

void RewardsAnimator::ReleaseItemIcon(const std::string& key)
{
    const auto found = _itemIconUses.find(key);
    // An unknown key returns before anything is decremented; a known one goes on to the unload
    // when its count reaches zero.
    if (found == _itemIconUses.end() || --found->second > 0)
    {
        return;
    }
    _itemIconUses.erase(found);
    if (_srManager && _srManager->HasResource(key, this))
    {
        _srManager->UnLoadResource(key, this);
    }
}

void RewardsAnimator::ThrowCustom(Templates kind, float x, float y, const std::string& spriteName,
                                  const std::variant<std::int64_t, std::string>& value,
                                  const std::optional<std::string>& caption, const std::string& group,
                                  ResourceType type, Platform::Callback<void(bool)> onComplete)
{
    // A number goes through the score template, while a string is shown exactly as given.
    const std::string text = std::holds_alternative<std::int64_t>(value) ? FormatValue(std::get<std::int64_t>(value))
                                                                         : std::get<std::string>(value);
    ThrowSprite(kind, Vector2{x, y}, spriteName, text, caption, group, type, std::move(onComplete));
}

void RewardsAnimator::ThrowSprite(Templates kind, std::optional<Vector2> screenPoint, const std::string& spriteName,
                                  const std::string& text, const std::optional<std::string>& caption,
                                  const std::string& group, ResourceType type,
                                  Platform::Callback<void(bool)> onComplete)
{
    // The contents are set after the throw has started, so a popup that could not be thrown costs
    // no sprite change.
    if (auto* popup = ThrowObject(kind, screenPoint, std::move(onComplete)))
    {
        popup->SetData(spriteName, text, caption, group, type);
    }
}

// Marks the latest popup as the one to wait for. There is a single slot, held until that popup
// finishes, so a second call before then is refused. If the latest popup has already finished,
// nothing is stored.
void RewardsAnimator::StoreLastObject()
{
    if (_storedObj)
    {
        Platform::Console::Error(ToString() + ": StoreLastObject() called too fast!");
        return;
    }
    _storedObj = _lastObj;
}

void RewardsAnimator::SetLastObjectAfterStored()
{
    // Nothing waits if the stored popup has already finished, since KeepPopup emptied the slot and
    // the new one simply plays on. The same goes when another popup is already waiting, or when
    // nothing was thrown after the stored one.
    if (!_storedObj || _nextObj || !_lastObj || _lastObj == _storedObj)
    {
        return;
    }
    if (_animationHandler)
    {
        // Hiding alone would let the rise run out unseen; pausing the group keeps its time until
        // the stored popup's finish resumes it.
        _animationHandler->PauseGroup(Platform::Value::OfObject(_lastObj.Get()));
    }
    _lastObj->GetNode().SetActive(false);
    _nextObj = _lastObj;
}

} // namespace Game::GameEvents::BoardGame
