#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "game/store/offers/offer.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class ISessionManager;
class LuaScriptHelper;
} // namespace OrvelEngine

namespace Game
{
class IPlayerGame;
template <class T>
class RemoteConfigJson;
} // namespace Game

namespace Game::Bank
{
class IBankManager;
}

namespace Game::Marketing::Offers
{

/// Keeps at most one special offer, which the script "offers/offers_handler.lua" chooses while the remote key
/// "offers_settings" switches offers on. The running offer survives restarts; when it finishes, the next one is looked
/// for at once, and then at each new session and level.
class IOffersHandler : public virtual IDisposable
{
public:
    /// Raised with each new offer.
    OrvelEvent<std::shared_ptr<IOffer>> OnOfferAvailable;

    /// Null while there is none.
    virtual std::shared_ptr<IOffer> CurrentOffer() const = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    /// The "group" of the remote settings.
    virtual std::string OffersGroup() const = 0;
    /// Asks the script for an offer, when there is none and the bank can sell one.
    virtual void UpdateOffer() = 0;
    virtual std::optional<OfferInfo> TryGetAvailableOfferInfo() = 0;

    static void Describe(Type<IOffersHandler>& type);
};

class OffersHandler final : public IOffersHandler
{
public:
    static constexpr const char* RemoteKey = "offers_settings";

    /// Create it after the bank and the player.
    OffersHandler();
    explicit OffersHandler(Ref<Bank::IBankManager> bank);
    ~OffersHandler() override;

    std::shared_ptr<IOffer> CurrentOffer() const override { return currentOffer; }
    bool Active() const override { return active; }
    void SetActive(bool value) override;
    std::string OffersGroup() const override;
    void UpdateOffer() override;
    std::optional<OfferInfo> TryGetAvailableOfferInfo() override;
    void Dispose() override;

    static void Describe(Type<OffersHandler>& type);

private:
    void SetCurrentOffer(std::shared_ptr<IOffer> offer);
    void OnCurrentOfferFinished();
    void Subscribe();
    void Unsubscribe();
    void OnLevelChanged(int level);

    Ref<Bank::IBankManager> bankManager;
    Ref<IPlayerGame> player;
    std::unique_ptr<LuaScriptHelper> luaHelper;
    Ref<ISessionManager> sessionManager;
    std::unique_ptr<RemoteConfigJson<OffersSettings>> settings;
    std::shared_ptr<IOffer> currentOffer;
    bool active = false;
    bool subscribed = false;
    bool disposed = false;
};

} // namespace Game::Marketing::Offers
