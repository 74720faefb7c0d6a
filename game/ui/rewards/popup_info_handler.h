#pragma once

#include "engine/economy/popup_rewards_handler.h"
#include "engine/economy/reward_item.h"
#include "engine/resources/composite_key.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"
#include "platform/objects/template.h"
#include "platform/ui/text/text.h"

#include <deque>
#include <string>
#include <vector>

namespace Game::UI
{

/// Throws small popups, an image with a short text, that rise and fade.
class IPopupInfoHandler : public IPopupRewardsHandler
{
public:
    static void Describe(Type<IPopupInfoHandler>& type);

    /// `screenPos` is in pixels. `imageKey` names a UI sprite whose group is loaded.
    virtual void ThrowImageWithText(Vector2 screenPos, const ResourceSystem::CompositeKey& imageKey,
                                    const std::string& text) = 0;
};

/// The view of one popup.
class PopupInfoTemplate : public Component
{
public:
    static void Describe(Type<PopupInfoTemplate>& type);

    /// An invalid key hides the image.
    virtual void SetInfo(const ResourceSystem::CompositeKey& imageKey, const std::string& text);

private:
    Ref<OrvelImage> imageObj;
    Ref<Text> textObj;
};

using IPopupInfoTemplate = PopupInfoTemplate;

/// Registers itself in the container as IPopupInfoHandler when it starts.
class PopupInfoHandler final : public Component, public IPopupInfoHandler
{
public:
    using ItemPtr = std::shared_ptr<OrvelEngine::Types::IRewardItem>;

    static void Describe(Type<PopupInfoHandler>& type);

    void ThrowImageWithText(Vector2 screenPos, const ResourceSystem::CompositeKey& imageKey,
                            const std::string& text) override;
    /// Queues a "+N" popup, which starts at `basePos`. Queued popups come `throwPeriod` apart.
    void AddReward(ItemPtr item);

    bool Disabled() const override { return disabled; }
    void SetDisabled(bool value) override { disabled = value; }
    bool Wait() const override { return wait; }
    void SetWait(bool value) override;
    void SaveState() override { stateStack.push_back(disabled); }
    void RestoreState() override;

    /// Like items that were held by `Wait` share one popup.
    bool CombineSimilar = false;

private:
    struct RewardData
    {
        std::string iconName;
        std::string text;
    };

    void OnStart() override;
    void OnUpdate() override;

    void AddToQueue(ItemPtr item);
    void TryThrowFromQueue();
    static RewardData GetRewardData(const OrvelEngine::Types::IRewardItem& item);
    /// Starts at a screen position, or without one at `basePos`.
    void Throw(std::optional<Vector2> screenPos, const ResourceSystem::CompositeKey& imageKey, const std::string& text);
    void Animate(RectTransform& popup) const;

    Ref<Canvas> mainCanvas;
    std::shared_ptr<Template> popupTemplate;
    Ref<Node> root;
    Vector2 basePos{0, 50};
    /// How far a popup rises, and in how many seconds.
    int distance = 200;
    float time = 1.2f;
    float throwPeriod = 0.5f;

    float timer = 0;
    bool wait = false;
    bool disabled = false;
    std::deque<ItemPtr> queue;
    std::vector<ItemPtr> waitQueue;
    std::vector<bool> stateStack;
};

} // namespace Game::UI
