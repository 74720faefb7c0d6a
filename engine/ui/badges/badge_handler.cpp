/*
 * Keeps a count per badge name in memory, in the database and in the view registered under that
 * name, and keeps the three in step. Counts set through the handler are stored first and then
 * shown; a view that changes its own value reports it through OnUpdateBadge, which stores it
 * without showing it again. Names without a stored count read as 0, so counts and views may come
 * in either order.
 */
#include "engine/ui/badges/badge_handler.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"
#include "platform/objects/component.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace OrvelEngine::UI::Badges
{
namespace
{

const ConsoleLogger Logger("BadgeHandler");

} // namespace

void IBadge::Describe(Type<IBadge>& type)
{
    type.Property("BadgeName", &IBadge::BadgeName).Property("Value", &IBadge::GetValue, &IBadge::SetValue);
}

void IBadgeHandler::Describe(Type<IBadgeHandler>& type)
{
    type.Method("RegisterBadge", &IBadgeHandler::RegisterBadge)
        .Method("UnregisterBadge", &IBadgeHandler::UnregisterBadge)
        .Method("SetBadgeStatus", &IBadgeHandler::SetBadgeStatus)
        .Method("UpdateBadgeStatus", &IBadgeHandler::UpdateBadgeStatus)
        .Method("ResetAll", &IBadgeHandler::ResetAll)
        .Method("OnUpdateBadge", &IBadgeHandler::OnUpdateBadge);
}

void BadgeHandler::Describe(Type<BadgeHandler>& type)
{
    type.Base<IBadgeHandler>().Constructor<>();
}

BadgeHandler::BadgeHandler() : values(ReadStored())
{
    // A count that a failed script call raised in the database alone would otherwise be stored at its next change,
    // with the undone part added.
    DataRequesterLocal::ReadBackOnRollback(this, &BadgeHandler::ReadBack);
}

std::map<std::string, int, std::less<>> BadgeHandler::ReadStored()
{
    return DataRequesterLocal::Instance()->ReadRowsToDictionary<std::string, int>(
        QueriesHolder::GetQuery("BadgesGetList"));
}

void BadgeHandler::ReadBack()
{
    // The map is replaced whole, so a count that the rollback removed is gone and its view falls
    // back to 0 below.
    values = ReadStored();
    for (const auto& [name, view] : refs)
    {
        Show(name, StoredValue(name));
    }
}

void BadgeHandler::RegisterBadge(IBadge& badge)
{
    const std::string& name = badge.BadgeName();
    // Only a live view blocks the name. If the registered one is already destroyed, LiveView gives
    // null and the new view takes over its entry in refs.
    if (const IBadge* present = LiveView(name))
    {
        Logger.ErrorFormat(present == &badge ? "Badge '{0}' already registered!"
                                             : "Another badge with the same name '{0}' already registered!",
                           name);
        return;
    }
    refs[name] = &badge;
    Show(name, StoredValue(name));
}

void BadgeHandler::UnregisterBadge(IBadge& badge)
{
    if (refs.erase(badge.BadgeName()) == 0)
    {
        Logger.ErrorFormat("Badge '{0}' never registered!", badge.BadgeName());
    }
}

void BadgeHandler::SetBadgeStatus(const std::string& badgeName, int value)
{
    SetValue(badgeName, value);
    Show(badgeName, StoredValue(badgeName));
}

void BadgeHandler::UpdateBadgeStatus(const std::string& badgeName, int value)
{
    // The sum is taken in 64 bits so that it can't overflow before the clamp: 2147483647 + 1 is
    // stored as 2147483647, and 3 - 5 becomes 0 with a warning.
    const std::int64_t sum = std::int64_t{StoredValue(badgeName)} + value;
    if (sum < 0)
    {
        Logger.WarningFormat("Value of the badge '{0}' setted to 0", badgeName);
    }
    SetBadgeStatus(badgeName, static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

void BadgeHandler::ResetAll()
{
    // Zeros are written while the map still holds the names; clearing it first would leave the
    // stored counts as they were.
    for (const auto& [name, value] : values)
    {
        Serialize(name, 0);
    }
    values.clear();
    for (const auto& [name, view] : refs)
    {
        Show(name, 0);
    }
}

void BadgeHandler::OnUpdateBadge(IBadge& badge)
{
    // Show is setting the view right now, so the notice only repeats a value that the handler
    // already holds.
    if (flagSettingValue)
    {
        return;
    }
    if (!refs.contains(badge.BadgeName()))
    {
        Logger.ErrorFormat("Badge '{0}' not registered!", badge.BadgeName());
        return;
    }
    SetValue(badge.BadgeName(), badge.GetValue());
}

void BadgeHandler::Serialize(const std::string& name, int value)
{
    if (!AppGlobal::IsAppQuitting())
    {
        DataRequesterLocal::Instance()->ExecuteNamed("BadgeSetValue", name, value);
    }
}

int BadgeHandler::StoredValue(const std::string& name) const
{
    const auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
}

void BadgeHandler::SetValue(const std::string& name, int value)
{
    // The map holds no zeros. Setting 0 or less stores 0 once, when there was a count to remove;
    // for an absent name it does nothing, not even a write.
    if (value > 0)
    {
        values[name] = value;
        Serialize(name, value);
    }
    else if (values.erase(name) > 0)
    {
        Serialize(name, 0);
    }
}

IBadge* BadgeHandler::LiveView(const std::string& name) const
{
    const auto found = refs.find(name);
    IBadge* view = found == refs.end() ? nullptr : found->second.Get();
    // A list that is rebuilt makes its new views while the old ones wait for the end of the frame.
    const auto* component = dynamic_cast<const Component*>(view);
    return component && component->IsDestroyed() ? nullptr : view;
}

void BadgeHandler::Show(const std::string& name, int value)
{
    if (IBadge* view = LiveView(name))
    {
        flagSettingValue = true;
        view->SetValue(value);
        flagSettingValue = false;
    }
}

} // namespace OrvelEngine::UI::Badges
