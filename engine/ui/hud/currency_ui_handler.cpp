/*
 * Shows a player's balance of one currency as text and counts the figure towards a new balance
 * instead of jumping. A change event reaches CurrencyChanged, which either writes the figure at
 * once or sets a target and speed that OnUpdate works through frame by frame. currentValue is the
 * figure on screen, targetValue the one to reach, and animationValue the fractional position
 * between them. With a text component, OnEnable needs the player that OnCreate looked up.
 */
#include "engine/ui/hud/currency_ui_handler.h"

#include "engine/economy/player.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/hud/currency_ui_handlers_manager.h"
#include "platform/objects/frame.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"

#include <algorithm>
#include <cmath>

namespace OrvelEngine::UI
{

void ICurrencyUIHandler::Describe(Type<ICurrencyUIHandler>& type)
{
    type.Property("CurrencyType", &ICurrencyUIHandler::GetCurrencyType)
        .Property("AnimationTarget", &ICurrencyUIHandler::AnimationTarget)
        .Property("RootCanvas", &ICurrencyUIHandler::RootCanvas)
        .Method("SuspendUpdate", &ICurrencyUIHandler::SuspendUpdate)
        .Method("ResumeUpdate", &ICurrencyUIHandler::ResumeUpdate);
}

void CurrencyUIHandlerAbstract::Describe(Type<CurrencyUIHandlerAbstract>& type)
{
    type.Base<LocalizedText>()
        .Base<ICurrencyUIHandler>()
        .Field("btnAction", &CurrencyUIHandlerAbstract::btnAction)
        .Field("animTarget", &CurrencyUIHandlerAbstract::animTarget)
        .Property("CurrentValue", &CurrencyUIHandlerAbstract::CurrentValue);
}

void CurrencyUIHandlerAbstract::OnCreate()
{
    InitTextComponent();
    rootCanvas = GetComponentInParent<Canvas>();
    player = FindPlayer();
    if (btnAction)
    {
        btnAction->OnClick.AddListener(this, &CurrencyUIHandlerAbstract::OnClickButton);
    }
    if (!LocKey().empty())
    {
        textTemplate = LocaleManager::Instance()->GetString(LocGroup(), LocKey());
    }
}

void CurrencyUIHandlerAbstract::OnEnable()
{
    // Kept so that OnDisable unregisters from the same manager without a second lookup.
    registeredWith = FindManager();
    if (registeredWith)
    {
        registeredWith->RegisterHandler(*this);
    }
    if (HasTextComponent())
    {
        Player().OnCurrencyChanged.AddListener(this, &CurrencyUIHandlerAbstract::OnCurrencyChanged);
        // Changes made while disabled were not heard, so the balance is read afresh and shown
        // without counting.
        SetCurrentValue(std::nullopt);
    }
}

void CurrencyUIHandlerAbstract::OnDisable()
{
    StopAnimation();
    suspended = false;
    if (registeredWith)
    {
        registeredWith->UnregisterHandler(*this);
    }
    if (HasTextComponent() && player)
    {
        player->OnCurrencyChanged.RemoveListener(this, &CurrencyUIHandlerAbstract::OnCurrencyChanged);
    }
}

void CurrencyUIHandlerAbstract::OnUpdate()
{
    if (!animationInProgress)
    {
        return;
    }
    // Compared as floats, since a step past the largest balance has no integer.
    animationValue += animSpeed * Time::DeltaTime();
    // Truncation shows whole units: counting down from 10 to 7, 7.9 becomes 7 and ends the count,
    // while counting up to 10, 9.9 becomes 9 and goes on.
    const double reached = std::trunc(animationValue);
    const auto target = static_cast<double>(targetValue);
    if (animSpeed > 0 ? reached >= target : reached <= target)
    {
        animationInProgress = false;
        SetValue(targetValue);
    }
    else if (reached != static_cast<double>(currentValue))
    {
        SetValue(static_cast<std::int64_t>(reached));
    }
}

void CurrencyUIHandlerAbstract::ResumeUpdate()
{
    // Must come first, as CurrencyChanged returns early while suspended. The empty value then
    // makes it read the balance, catching up on changes ignored meanwhile.
    suspended = false;
    CurrencyChanged(std::nullopt);
}

void CurrencyUIHandlerAbstract::OnCurrencyChanged(Currencies::CurrencyId currency, std::int64_t, std::int64_t curValue)
{
    if (currency == GetCurrencyType())
    {
        CurrencyChanged(curValue);
    }
}

void CurrencyUIHandlerAbstract::CurrencyChanged(std::optional<std::int64_t> curValue)
{
    if (suspended || !HasTextComponent())
    {
        return;
    }
    const std::int64_t value = curValue ? *curValue : GetValue();
    // The figure already shows this balance, so a count towards an older target must not go on.
    if (value == currentValue)
    {
        StopAnimation();
        return;
    }
    if (!AnimationAllowed())
    {
        SetCurrentValue(value);
        return;
    }
    targetValue = value;
    CalcAnimSpeed();
    // A count under way keeps its fractional position and only takes the new target and speed.
    if (!animationInProgress)
    {
        StartAnimation();
    }
}

void CurrencyUIHandlerAbstract::CalcAnimSpeed()
{
    const auto distance = static_cast<double>(targetValue - currentValue);
    // With a maximum time of 2 and a minimum speed of 10, going from 160 to 100 gives -30 a
    // second, while a distance of 4 gives 2, raised to 10. The sign tells OnUpdate which way to
    // compare.
    animSpeed = std::copysign(std::max(std::abs(distance) / MaxAnimTime(), MinAnimSpeed()), distance);
}

void CurrencyUIHandlerAbstract::StartAnimation()
{
    animationInProgress = true;
    animationValue = static_cast<double>(currentValue);
}

void CurrencyUIHandlerAbstract::SetCurrentValue(std::optional<std::int64_t> value)
{
    SetValue(value ? *value : GetValue());
}

void CurrencyUIHandlerAbstract::SetValue(std::int64_t value)
{
    currentValue = value;
    const std::string figure = FormatValue(value);
    // Without a localised template the bare figure is the whole text.
    SetText(textTemplate ? Format(*textTemplate, figure) : figure);
}

std::int64_t CurrencyUIHandlerAbstract::GetValue() const
{
    return Player().GetCurrencyValue(GetCurrencyType());
}

std::string CurrencyUIHandlerAbstract::FormatValue(std::int64_t value) const
{
    return std::to_string(value);
}

IPlayer& CurrencyUIHandlerAbstract::Player() const
{
    return *player;
}

} // namespace OrvelEngine::UI
