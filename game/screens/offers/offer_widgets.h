#pragma once

#include "engine/core/events.h"
#include "game/store/offers/offer_info.h"
#include "game/ui/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/time/time_span.h"

#include <memory>

namespace Platform
{
class Button;
class Text;
} // namespace Platform

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Marketing::Offers
{

class IOffer;
class IOffersHandler;

/// Shows the running offer's countdown on a screen and opens its window when tapped. It starts the countdown when it
/// first shows a new offer, hides while there is none, and waits for the next one.
class SpecialOfferButton final : public Component
{
public:
    static void Describe(Type<SpecialOfferButton>& type);

    /// The screen's wish to show the button; it shows only with an offer.
    void SetVisibility(bool value);
    const std::shared_ptr<IOffer>& AssignedOffer() const { return assignedOffer; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AssignOffer(std::shared_ptr<IOffer> offer);
    void SetActive(bool wanted);
    void Follow();
    void StopFollowing();
    void Wait();
    void StopWaiting();
    /// Takes the handler's offer when it runs; otherwise waits for the next one.
    bool UpdateOffer();
    void UpdateTimer(TimeSpan remains);
    /// A tick reads the time left from the offer, which keeps it within the offer's length.
    void OnTimerTick(TimeSpan remains);
    void OnClick();

    Ref<Button> button;
    Ref<Text> timerText;
    Ref<IOffersHandler> offersHandler;
    std::shared_ptr<IOffer> assignedOffer;
    bool visibility = true;
    bool waitSubscribed = false;
    bool timerSubrscribed = false;
};

/// One pack of a three-pack offer window: its discount, amounts and price, or a spinner while the store starts.
class OfferItem final : public Component
{
public:
    static void Describe(Type<OfferItem>& type);

    /// Raised with the slot's index by a tap on its buy button.
    OrvelEvent<int> OnBuy;

    void SetContent(int slotIndex, const OfferInfo::ContentData& content);
    void HideOldPrice();
    /// Shows the spinner in place of the buy button, or the button again.
    void SetWaiting(bool state);
    void SetSpinnerVisible(bool visible);
    Text& OldPriceText() const { return *oldPriceText; }
    Text& MainPriceText() const { return *mainPriceText; }
    int Index() const { return index; }

protected:
    void OnCreate() override;

private:
    Ref<Text> discountText;
    Ref<Text> goldText;
    Ref<Text> diamondsText;
    Ref<Text> energyText;
    Ref<Button> btnBuy;
    Ref<Text> oldPriceText;
    Ref<Text> mainPriceText;
    Ref<UI::ImageSpinner> spinner;
    int index = 0;
};

} // namespace Game::Marketing::Offers
