#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <map>
#include <string>

namespace OrvelEngine::UI::Badges
{

/// The view of one named badge.
class IBadge : public virtual Object
{
public:
    static void Describe(Type<IBadge>& type);

    virtual const std::string& BadgeName() const = 0;
    virtual int GetValue() const = 0;
    virtual void SetValue(int value) = 0;
};

/// The counts of what is new, by name. They are stored, and may be set whether or not a view shows them.
class IBadgeHandler : public virtual Object
{
public:
    static void Describe(Type<IBadgeHandler>& type);

    /// Gives the view its stored value. A name has one view at a time; one that is destroyed makes room by itself.
    virtual void RegisterBadge(IBadge& badge) = 0;
    virtual void UnregisterBadge(IBadge& badge) = 0;
    virtual void SetBadgeStatus(const std::string& badgeName, int value) = 0;
    /// Adds `value`, which may be negative; the count stops at zero.
    virtual void UpdateBadgeStatus(const std::string& badgeName, int value) = 0;
    virtual void ResetAll() = 0;
    /// For a view whose value has changed.
    virtual void OnUpdateBadge(IBadge& badge) = 0;
};

/// Needs the database, with the queries "BadgesGetList" and "BadgeSetValue". The counts in memory follow the stored
/// ones when writes are rolled back.
class BadgeHandler final : public IBadgeHandler
{
public:
    static void Describe(Type<BadgeHandler>& type);

    BadgeHandler();

    void RegisterBadge(IBadge& badge) override;
    void UnregisterBadge(IBadge& badge) override;
    void SetBadgeStatus(const std::string& badgeName, int value) override;
    void UpdateBadgeStatus(const std::string& badgeName, int value) override;
    void ResetAll() override;
    void OnUpdateBadge(IBadge& badge) override;

private:
    static void Serialize(const std::string& name, int value);
    static std::map<std::string, int, std::less<>> ReadStored();
    /// Brings the counts, and the views, back to the stored ones after a rollback.
    void ReadBack();

    int StoredValue(const std::string& name) const;
    void SetValue(const std::string& name, int value);
    IBadge* LiveView(const std::string& name) const;
    void Show(const std::string& name, int value);

    /// Only those above zero.
    std::map<std::string, int, std::less<>> values;
    std::map<std::string, Ref<IBadge>> refs;
    /// Keeps a view's notice of a value that came from here from being stored again.
    bool flagSettingValue = false;
};

} // namespace OrvelEngine::UI::Badges
