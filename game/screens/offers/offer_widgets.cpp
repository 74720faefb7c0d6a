/*
 * Drives a button that follows one offer at a time, and fills in a single pack's widget. The
 * button either follows an assigned offer's timer and finish events or waits for the handler to
 * announce an offer. AssignOffer and UpdateOffer move it between the two, and two flags keep each
 * subscription from being made or removed twice. Following also stops while the node is disabled,
 * so OnEnable has to catch up on an offer that ran out meanwhile. The pack widget holds no
 * purchase logic and just passes its slot index on.
 */
#include "game/screens/offers/offer_widgets.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "game/data/tools.h"
#include "game/store/offers/offers_handler.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::Marketing::Offers
{

void SpecialOfferButton::Describe(Type<SpecialOfferButton>& type)
{
    type.Base<Component>()
        .Field("button", &SpecialOfferButton::button)
        .Field("timerText", &SpecialOfferButton::timerText)
        .Method("SetVisibility", &SpecialOfferButton::SetVisibility);
}

void SpecialOfferButton::OnCreate()
{
    button->OnClick.AddListener(this, &SpecialOfferButton::OnClick);
    offersHandler = Container::TryGet<IOffersHandler>();
    if (offersHandler && offersHandler->CurrentOffer())
    {
        AssignOffer(offersHandler->CurrentOffer());
        return;
    }
    SetActive(false);
    Wait();
}

void SpecialOfferButton::OnEnable()
{
    // OnDisable dropped the finish listener, so an expiry during that time went unheard and is
    // looked for here.
    if (assignedOffer && assignedOffer->Expired())
    {
        UpdateOffer();
    }
    if (assignedOffer)
    {
        Follow();
    }
}

void SpecialOfferButton::OnDisable()
{
    StopFollowing();
}

void SpecialOfferButton::OnDestroy()
{
    StopWaiting();
    StopFollowing();
}

void SpecialOfferButton::SetVisibility(bool value)
{
    if (value != visibility)
    {
        visibility = value;
        // Passing true leaves the result to the visibility flag and the offer: with visibility
        // false the node still goes inactive.
        SetActive(true);
    }
}

void SpecialOfferButton::AssignOffer(std::shared_ptr<IOffer> offer)
{
    // Must come before the assignment, since the listeners are removed from the offer still held.
    StopFollowing();
    assignedOffer = std::move(offer);
    SetActive(assignedOffer != nullptr);
    if (assignedOffer)
    {
        // Activating the node may already have led to Follow through OnEnable; its flag keeps this
        // call from adding the listeners twice.
        Follow();
    }
}

void SpecialOfferButton::SetActive(bool wanted)
{
    if (IsDestroyed())
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ".SetActive: gameObject is null!");
        return;
    }
    GetNode().SetActive(wanted && visibility && assignedOffer);
}

void SpecialOfferButton::Follow()
{
    // An inactive button neither starts a countdown nor subscribes; OnEnable calls again once it
    // shows.
    if (!assignedOffer || !GetNode().ActiveInHierarchy())
    {
        return;
    }
    if (!assignedOffer->Active())
    {
        // A new offer's countdown begins as soon as the player can see it.
        assignedOffer->Start();
    }
    if (!timerSubrscribed)
    {
        timerSubrscribed = true;
        assignedOffer->TimerUpdateEvent().AddListener(this, &SpecialOfferButton::OnTimerTick);
        assignedOffer->OnFinish.AddListener(this, [this] { UpdateOffer(); });
    }
    UpdateTimer(assignedOffer->CurTime());
}

void SpecialOfferButton::StopFollowing()
{
    // Clears the flag and reads its old value in one step, so a repeated call finds false and
    // leaves.
    if (!std::exchange(timerSubrscribed, false) || !assignedOffer)
    {
        return;
    }
    assignedOffer->TimerUpdateEvent().RemoveListener(this, &SpecialOfferButton::OnTimerTick, true);
    assignedOffer->OnFinish.RemoveListenersOf(this);
}

void SpecialOfferButton::Wait()
{
    if (waitSubscribed || !offersHandler)
    {
        return;
    }
    waitSubscribed = true;
    offersHandler->OnOfferAvailable.AddListener(this, [this](std::shared_ptr<IOffer> offer) {
        // One announcement ends the wait; UpdateOffer begins another when this offer has run out.
        StopWaiting();
        AssignOffer(std::move(offer));
    });
}

void SpecialOfferButton::StopWaiting()
{
    if (std::exchange(waitSubscribed, false) && offersHandler)
    {
        offersHandler->OnOfferAvailable.RemoveListenersOf(this);
    }
}

bool SpecialOfferButton::UpdateOffer()
{
    const auto current = offersHandler ? offersHandler->CurrentOffer() : nullptr;
    // The handler may still hold the offer that has just finished; the expiry check keeps it from
    // being assigned again.
    if (current && !current->Expired())
    {
        AssignOffer(current);
        return true;
    }
    AssignOffer(nullptr);
    Wait();
    return false;
}

void SpecialOfferButton::UpdateTimer(TimeSpan remains)
{
    // A time below zero shows as zero: -0.4 seconds becomes 0.
    const auto seconds = static_cast<float>(std::max(0.0, remains.TotalSeconds()));
    timerText->SetText(Helpers::Tools::TimeToString(seconds, false));
}

void SpecialOfferButton::OnTimerTick(TimeSpan remains)
{
    UpdateTimer(assignedOffer ? assignedOffer->CurTime() : remains);
}

void SpecialOfferButton::OnClick()
{
    if (!assignedOffer)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Offer not assigned!");
        return;
    }
    assignedOffer->Show();
}

void OfferItem::Describe(Type<OfferItem>& type)
{
    type.Base<Component>()
        .Field("discountText", &OfferItem::discountText)
        .Field("goldText", &OfferItem::goldText)
        .Field("diamondsText", &OfferItem::diamondsText)
        .Field("energyText", &OfferItem::energyText)
        .Field("btnBuy", &OfferItem::btnBuy)
        .Field("oldPriceText", &OfferItem::oldPriceText)
        .Field("mainPriceText", &OfferItem::mainPriceText)
        .Field("spinner", &OfferItem::spinner);
}

void OfferItem::OnCreate()
{
    // Reads the index at the time of the tap, so it gives the slot of the latest SetContent, or 0
    // before the first.
    btnBuy->OnClick.AddListener(this, [this] { OnBuy.Invoke(index); });
}

void OfferItem::SetContent(int slotIndex, const OfferInfo::ContentData& content)
{
    index = slotIndex;
    discountText->SetText(content.discount);
    goldText->SetText(Helpers::Tools::NumberToString(content.gold));
    diamondsText->SetText(Helpers::Tools::NumberToString(content.diamonds));
    energyText->SetText(Helpers::Tools::NumberToString(content.energy));
}

void OfferItem::HideOldPrice()
{
    oldPriceText->GetNode().SetActive(false);
}

void OfferItem::SetWaiting(bool state)
{
    SetSpinnerVisible(state);
    btnBuy->GetNode().SetActive(!state);
}

void OfferItem::SetSpinnerVisible(bool visible)
{
    if (visible)
    {
        spinner->Show();
    }
    else
    {
        spinner->Hide();
    }
    spinner->GetNode().SetActive(visible);
}

} // namespace Game::Marketing::Offers
