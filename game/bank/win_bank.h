#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/bank/pass_sale.h"
#include "game/bank/views.h"
#include "platform/tweens/tween.h"

#include <deque>
#include <map>

namespace Platform
{
class ScrollRect;
class VerticalLayoutGroup;
class LayoutElement;
class CanvasGroup;
} // namespace Platform

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Windows
{

/// The shop: one scrolling list of section panels, starting with the section it was opened for. It carries out a tap
/// on a pack: a store purchase, a price in a game currency, a video, the golden pass, or an item of the merge shop.
/// Argument: the first section, a `ProductGroupType`.
class WinBank final : public WindowAbstract
{
public:
    static constexpr const char* PurchaseMessageName = "purchase";

    static void Describe(Type<WinBank>& type);
    /// Energy and event energy are shown alone, and need no store.
    static bool IsStandAloneGroup(Bank::ProductGroups::ProductGroupType type);
    /// The sections to show, each once: the golden pass first while it is on sale, then the wanted one (the first of
    /// the usual order when none is), then, unless that stands alone, the rest of the usual order.
    static std::vector<Bank::ProductGroups::ProductGroupType> MakeSortOrder(
        std::optional<Bank::ProductGroups::ProductGroupType> wanted, bool goldenPassActive);

    /// Scrolls to the section's panel; false when it has none.
    bool TryScrollToGroup(Bank::ProductGroups::ProductGroupType type);
    std::optional<Bank::ProductGroups::ProductGroupType> FirstGroup() const { return firstGroup; }
    /// The sections in the order that they are shown, when they have a panel.
    const std::vector<Bank::ProductGroups::ProductGroupType>& SortOrder() const { return _sortOrder; }
    Bank::UI::BaseContentGroup* Panel(Bank::ProductGroups::ProductGroupType type) const;
    /// For a pack's tap.
    void OnClick(std::shared_ptr<Bank::ProductGroups::IContent> packContent, Callback<void(bool)> purchaseResult);

    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Routine<> InitStoreAsync();
    void OnStoreInitCompleted(bool initialized);
    Routine<> BuildPanelsAsync();
    /// The next section's panel, when the section is shown.
    Bank::UI::BaseContentGroup* BuildNextPanel();
    void BuildPendingPanels();
    void StartAppearing();
    /// Shortens the window by what its list leaves unused when every section fits.
    void FitToContent();
    void SetAppearProgress(float progress);
    bool IsAnimating() const;
    /// Takes the pass's panel away once the pass is no longer for sale.
    void HideSoldPass();
    /// Grants a paid pack and counts it; true when the window has done its work and may close.
    static bool Grant(const std::shared_ptr<Bank::ProductGroups::IRewardContent>& content,
                      Helpers::ICurrencyHelper& currencyHelper, Bank::IBankManager& bankManager);
    void BuyStoreContent(std::shared_ptr<Bank::ProductGroups::IStoreContent> content,
                         Callback<void(bool)> purchaseResult, Callback<void()> onSuccess);

    Ref<ScrollRect> scrollRect;
    Ref<VerticalLayoutGroup> verticalLayoutGroup;
    Ref<Game::UI::ImageSpinner> spinner;
    Ref<Node> energyPanel;
    Ref<Node> eventEnergyPanel;
    Ref<LayoutElement> spacerLayout;
    Ref<CanvasGroup> contentCanvasGroup;
    std::vector<Ref<Bank::UI::BaseContentGroup>> contentGroupTemplates;

    Ref<Bank::IBankManager> _bankManager;
    Bank::PassSaleWatch passWatch;
    Ref<Helpers::ICurrencyHelper> _currencyHelper;
    std::vector<Bank::ProductGroups::ProductGroupType> _sortOrder;
    std::map<Bank::ProductGroups::ProductGroupType, Ref<Bank::UI::BaseContentGroup>> _templatesContentGroups;
    bool _bankInitFlag = false;
    std::map<Bank::ProductGroups::ProductGroupType, Ref<Bank::UI::BaseContentGroup>> _activeProductGroups;
    std::optional<Bank::ProductGroups::ProductGroupType> firstGroup;
    /// The sections whose panels are still to be built, in order.
    std::deque<Bank::ProductGroups::ProductGroupType> pendingPanels;
    Tween appearTween;
    Tween scrollTween;
    std::vector<std::shared_ptr<Object>> activities;
};

} // namespace Game::Windows
