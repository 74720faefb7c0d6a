#pragma once

#include "game/economy/bank_manager.h"
#include "platform/objects/component.h"
#include "platform/time/time_span.h"

namespace Platform
{
class Text;
}

namespace OrvelEngine
{
class LocaleGroup;
}

namespace OrvelEngine::Effects
{
class ShaderEffects;
}

namespace OrvelEngine::UI
{
class OrvelButton;
class OrvelImage;
} // namespace OrvelEngine::UI

namespace Game::UI
{
class CurrencyTextButton;
}

namespace Game::Bank::UI
{

/// The shop window's action for a tapped pack: the pack, and what to tell the pack of the outcome (may be empty).
using PackClick = Callback<void(std::shared_ptr<ProductGroups::IContent>, Callback<void(bool)>)>;

class BasePack;

/// The panel of one section in the shop: it binds its pack views, in order, to the section's packs.
class BaseContentGroup : public Component
{
public:
    static void Describe(Type<BaseContentGroup>& type);

    ProductGroups::ProductGroupType GroupType() const { return productGroupType; }
    /// Packs beyond the views are not shown; views beyond the packs stay unbound and hidden.
    virtual void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings,
                      const std::vector<std::shared_ptr<ProductGroups::IContent>>& contents, PackClick onClick);

protected:
    ProductGroups::ProductGroupType productGroupType = ProductGroups::ProductGroupType::Diamonds;
    std::vector<Ref<BasePack>> items;
};

/// The merge item shop's panel: its packs, a paid refresh and the time to the next refresh.
class MergeGameShopGroup final : public BaseContentGroup
{
public:
    static void Describe(Type<MergeGameShopGroup>& type);
    static void PlayClickSound();

    void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings,
              const std::vector<std::shared_ptr<ProductGroups::IContent>>& contents, PackClick onClick) override;

protected:
    void OnDestroy() override;

private:
    void ShowTime(TimeSpan remaining);
    void PaidRefresh();
    void Rebind();
    ProductGroups::IMergeGameItemsShopGroup* Shop() const;

    Ref<Game::UI::CurrencyTextButton> btnRefresh;
    Ref<Text> timerText;
    std::weak_ptr<ProductGroups::IProductGroup> shopGroup;
    std::shared_ptr<LocaleGroup> locale;
    /// For the views that a refresh binds for the first time.
    Ref<IBankManager> bankManager;
    PackClick packClick;
    bool followsTimer = false;
};

/// The view of one pack.
class BasePack : public Component
{
public:
    static void Describe(Type<BasePack>& type);

    virtual void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings,
                      std::shared_ptr<ProductGroups::IContent> pack, PackClick onClick);
    const std::shared_ptr<ProductGroups::IContent>& Content() const { return content; }

protected:
    /// Hands the pack to the window's action.
    void OnClickInternal(Callback<void(bool)> result);
    std::string Localized(const std::string& key) const;

    Ref<Text> textAmount;
    std::shared_ptr<ProductGroups::IContent> content;
    Ref<IBankManager> bankManager;
    std::shared_ptr<LocaleGroup> locale;
    PackClick onClick;
};

/// A store pack: its amount and the store's price.
class StoreContentPack final : public BasePack
{
public:
    static void Describe(Type<StoreContentPack>& type);
    void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<ProductGroups::IContent> pack,
              PackClick onClick) override;

private:
    Ref<OrvelEngine::UI::OrvelButton> button;
    Ref<Text> textPrice;
};

/// The running event's golden pass.
class GoldenPassPack final : public BasePack
{
public:
    static void Describe(Type<GoldenPassPack>& type);
    void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<ProductGroups::IContent> pack,
              PackClick onClick) override;

private:
    Ref<OrvelEngine::UI::OrvelButton> button;
    Ref<Text> energyBonusText;
};

/// A pack for a game currency or a video. With a `remaining` text it hides once its daily counter is used up.
class RewardContentPack : public BasePack
{
public:
    static void Describe(Type<RewardContentPack>& type);
    void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<ProductGroups::IContent> pack,
              PackClick onClick) override;

protected:
    virtual std::optional<std::string> TryGetAmount();
    virtual void UpdatePrice();
    virtual void OnClick();
    /// Whether the pack's counter exists and is used up.
    bool SoldOutToday() const;

    Ref<OrvelEngine::UI::OrvelButton> button;
    Ref<Game::UI::CurrencyTextButton> currencyButton;
    Ref<Text> remaining;
    std::shared_ptr<ProductGroups::IRewardContent> rewardContent;

private:
    void UpdateRemaining();
};

/// A counted pack, whose amount text is what is left of today's count.
class MergeGameContentPack final : public RewardContentPack
{
public:
    static void Describe(Type<MergeGameContentPack>& type);

private:
    std::optional<std::string> TryGetAmount() override;
    void OnClick() override;
    void UpdateLook();

    Ref<OrvelEngine::Effects::ShaderEffects> iconEffect;
    Ref<Node> disabledButton;
    Ref<Node> enabledButton;
    int amount = 0;
};

/// An offer of the merge item shop.
class MergeGameItemPack final : public BasePack
{
public:
    static void Describe(Type<MergeGameItemPack>& type);
    void Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<ProductGroups::IContent> pack,
              PackClick onClick) override;
    void SetPack(std::shared_ptr<ProductGroups::MergeGameContent> offer);

private:
    void UpdateLook();
    void OnClick();
    void OnInfo();

    Ref<OrvelEngine::UI::OrvelImage> icon;
    Ref<OrvelEngine::Effects::ShaderEffects> iconEffect;
    Ref<Node> disabledButton;
    Ref<Node> enabledButton;
    Ref<Game::UI::CurrencyTextButton> currencyButton;
    Ref<OrvelEngine::UI::OrvelButton> btnInfo;
    std::shared_ptr<ProductGroups::MergeGameContent> mergeGameContent;
    std::weak_ptr<ProductGroups::IProductGroup> group;
};

} // namespace Game::Bank::UI
