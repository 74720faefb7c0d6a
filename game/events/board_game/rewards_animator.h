#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/resource_type.h"
#include "game/economy/currency.h"
#include "platform/core/callback.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Platform
{
class Canvas;
class CanvasGroup;
class Sprite;
class Text;
} // namespace Platform

namespace OrvelEngine
{
class IAnimationHandler;
namespace UI
{
class OrvelImage;
}
namespace ResourceSystem
{
class IGraphSpriteResManager;
struct LoadedSprite;
} // namespace ResourceSystem
} // namespace OrvelEngine

namespace Game::Collections
{
class ICollectionItem;
}

namespace Game::GameEvents::BoardGame
{

/// One floating reward: a picture, a value and perhaps a caption. Either text label may be missing in a template.
class PopupReward final : public UiComponent
{
public:
    static void Describe(Type<PopupReward>& type);

    Ref<OrvelEngine::UI::OrvelImage> rImage;
    Ref<Platform::Text> rText;
    Ref<Platform::Text> rCaption;
    Ref<Platform::CanvasGroup> canvasGroup;

    void SetData(const std::shared_ptr<OrvelEngine::ResourceSystem::LoadedSprite>& sprite,
                 const std::optional<std::string>& text, const std::optional<std::string>& caption);
    void SetData(const std::string& spriteName, const std::optional<std::string>& text,
                 const std::optional<std::string>& caption, const std::string& group,
                 OrvelEngine::ResourceSystem::ResourceType type);
    void SetInfo(const std::optional<std::string>& caption, const std::optional<std::string>& text);
    /// A label is shown exactly when its text is given.
    void SetText(const std::optional<std::string>& text);
    void SetCaption(const std::optional<std::string>& caption);
    Platform::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
};

/// Floats short-lived reward popups over the dice board: each rises by `distance`, fades at its end and goes. One
/// popup may be held back, paused and hidden, until a stored one has finished, so that a lap bonus follows the
/// points of the start tile. A popup that has gone is hidden and kept for the next one of its template, so that
/// throws after the first make no new popups.
class RewardsAnimator final : public UiComponent
{
public:
    static void Describe(Type<RewardsAnimator>& type);

    enum class Templates
    {
        Local = 0,
        Big = 1,
        Info = 2,
    };

    Ref<Platform::Canvas> canvas;
    Ref<PopupReward> templateBig;
    Ref<PopupReward> templateLocal;
    Ref<PopupReward> templateInfo;
    Ref<Node> root;
    Vector2 basePos{0, 50};
    int distance = 200;
    float timeBig = 1.2f;
    float timeLocal = 1.0f;

    void Initialize(OrvelEngine::IAnimationHandler* animationHandler);

    /// The tweens that one popup runs: its rise and its fade.
    static constexpr int TweensPerPopup = 2;

    /// A Big popup at the base position.
    void ThrowCurrency(const CurrencyValue& value);
    /// A Local popup at a screen point.
    void ThrowCurrency(const CurrencyValue& value, float x, float y);
    void ThrowInfo(const std::string& caption, const CurrencyValue& value, float x, float y);
    void ThrowInfo(const std::string& caption, const std::string& text, float x, float y);
    void ThrowItem(const Collections::ICollectionItem& item);
    /// `onComplete` gets whether the popup was cut short.
    void ThrowCustom(Templates kind, float x, float y, const std::string& spriteName,
                     const std::variant<std::int64_t, std::string>& value, const std::optional<std::string>& caption,
                     const std::string& group, OrvelEngine::ResourceSystem::ResourceType type,
                     Platform::Callback<void(bool)> onComplete = {});

    /// The popup thrown last becomes the one others may wait for.
    void StoreLastObject();
    /// The popup thrown last waits, paused and hidden, until the stored one has finished.
    void SetLastObjectAfterStored();

    PopupReward* LastObject() const { return _lastObj.Get(); }
    PopupReward* StoredObject() const { return _storedObj.Get(); }
    PopupReward* NextObject() const { return _nextObj.Get(); }

protected:
    void OnCreate() override;

private:
    /// A hidden popup of that template, or a new one.
    PopupReward* TakePopup(Templates kind, const PopupReward& popupTemplate);
    /// Hides a popup that has gone and keeps it for the next one of its template.
    void KeepPopup(Templates kind, PopupReward& popup);
    PopupReward* ThrowObject(Templates kind, std::optional<Vector2> screenPoint,
                             Platform::Callback<void(bool)> onComplete = {});
    void ThrowSprite(Templates kind, std::optional<Vector2> screenPoint, const std::string& spriteName,
                     const std::string& text, const std::optional<std::string>& caption, const std::string& group,
                     OrvelEngine::ResourceSystem::ResourceType type, Platform::Callback<void(bool)> onComplete);
    /// Loads a card's icon for the animator, or counts one more popup that shows it. False if it cannot be loaded.
    bool HoldItemIcon(const std::string& key);
    /// One popup less shows the icon; the last lets it go.
    void ReleaseItemIcon(const std::string& key);
    std::string FormatValue(std::int64_t value) const;
    const std::string* RewardIconOf(CurrencyType currency) const;

    Ref<OrvelEngine::IAnimationHandler> _animationHandler;
    Ref<OrvelEngine::ResourceSystem::IGraphSpriteResManager> _srManager;
    std::string _scoreTmplt;
    Ref<PopupReward> _lastObj;
    Ref<PopupReward> _storedObj;
    Ref<PopupReward> _nextObj;
    /// The hidden popups of each template, ready to be thrown again.
    std::array<std::vector<Ref<PopupReward>>, 3> _idle;
    /// How many popups show each card icon that the animator holds.
    std::unordered_map<std::string, int> _itemIconUses;
};

} // namespace Game::GameEvents::BoardGame
