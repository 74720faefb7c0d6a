#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/bank/store_wait.h"
#include "game/store/offers/offer_info.h"
#include "game/ui/vocabulary.h"

#include <memory>
#include <vector>

namespace Platform
{
class Text;
}

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Bank
{
class IBankManager;
class PurchaseActivity;
} // namespace Game::Bank

namespace Game::Bank::ProductGroups::Content
{
class IBestDealStoreContent;
}

namespace Game::Marketing::Offers
{
class IOffer;
class OfferItem;
} // namespace Game::Marketing::Offers

namespace Game::Windows
{

/// A special offer of one pack: its discount and amounts, and its price on the OK button once the store is ready.
/// Argument: the offer.
class WinOffer1 final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinOffer1>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnOkPressed() override;
    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void SetPrice();

    Ref<UI::ImageSpinner> spinner;
    Ref<Text> discountText;
    Ref<Text> goldText;
    Ref<Text> diamondsText;
    Ref<Text> energyText;
    Ref<Text> btnOkCaption;

    Ref<Bank::IBankManager> bankManager;
    std::shared_ptr<Marketing::Offers::IOffer> offer;
    std::shared_ptr<Bank::ProductGroups::Content::IBestDealStoreContent> storeContent;
    std::shared_ptr<Bank::PurchaseActivity> activity;
    Bank::StoreWait storeWait;
};

/// A special offer of several packs side by side, each with its price and the dearer one struck through.
/// Argument: the offer.
class WinOfferMultiple final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinOfferMultiple>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void OnStoreReady();
    void SetPrice(std::size_t slot);
    void OnBuy(int slot);

    std::vector<Ref<Marketing::Offers::OfferItem>> items;

    Ref<Bank::IBankManager> bankManager;
    std::shared_ptr<Marketing::Offers::IOffer> offer;
    std::vector<std::shared_ptr<Bank::ProductGroups::Content::IBestDealStoreContent>> storeContent;
    std::shared_ptr<Bank::PurchaseActivity> activity;
    Bank::StoreWait storeWait;
};

} // namespace Game::Windows
