#pragma once

#include "engine/core/events.h"
#include "engine/economy/currencies.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelEngine
{

/// The player's wallet, id and display name. Asking about a currency that the wallet lacks throws std::logic_error.
class IPlayer : public virtual Object
{
public:
    /// After every stored change: the currency, the previous balance and the new one. A listener may take the game's
    /// currency enumeration as its first parameter.
    OrvelEvent<Currencies::CurrencyId, std::int64_t, std::int64_t> OnCurrencyChanged;

    /// The name of the global value that stores the display name.
    virtual std::string PlayerNameKeyName() const = 0;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual const std::string& DefaultName() const = 0;

    virtual std::int64_t GetCurrencyValue(Currencies::CurrencyId currencyType) const = 0;
    /// False, with nothing changed, when the balance would fall below zero. A gain stops at the largest balance.
    virtual bool ModifyCurrency(Currencies::CurrencyId currencyType, std::int64_t modifier) = 0;

    /// Throws std::logic_error when the currency has a handler already.
    virtual void SetCustomCurrencyHandler(Currencies::CurrencyId currencyType,
                                          std::shared_ptr<Currencies::ICurrencyHandler> handler) = 0;
    /// Null, with an error line, when there is none.
    virtual Currencies::ICurrencyHandler* GetCustomCurrencyHandler(Currencies::CurrencyId currencyType) const = 0;

    /// Also null when the handler is no T.
    template <class T>
    T* GetCustomCurrencyHandler(Currencies::CurrencyId currencyType) const
    {
        return dynamic_cast<T*>(GetCustomCurrencyHandler(currencyType));
    }

    static void Describe(Type<IPlayer>& type);
};

/// Keeps the balances in memory, and writes each change to the database before anyone hears of it. Whenever the
/// database rolls writes back, it reads the balances back from it and tells of each that changed, handler first.
class PlayerAbstract : public virtual IPlayer
{
public:
    const std::string& Id() const override { return id; }
    const std::string& Name() const override { return name; }
    void SetName(const std::string& newName) override;

    std::int64_t GetCurrencyValue(Currencies::CurrencyId currencyType) const override;
    bool ModifyCurrency(Currencies::CurrencyId currencyType, std::int64_t modifier) override;

    void SetCustomCurrencyHandler(Currencies::CurrencyId currencyType,
                                  std::shared_ptr<Currencies::ICurrencyHandler> handler) override;
    using IPlayer::GetCustomCurrencyHandler;
    Currencies::ICurrencyHandler* GetCustomCurrencyHandler(Currencies::CurrencyId currencyType) const override;

protected:
    /// Needs the database, the configuration script and the player id holder. Attach the handlers afterwards.
    void Initialize(const std::vector<Currencies::CurrencyInfo>& currenciesInfo);
    /// A currency that was never stored starts from the configuration's "new_player_settings".
    virtual void InitializeCurrencies(const std::vector<Currencies::CurrencyInfo>& currenciesInfo);
    /// Without a handler, the one attached to the currency is consulted.
    virtual void SetCurrencyValue(Currencies::CurrencyId currencyType, std::int64_t value,
                                  Currencies::ICurrencyHandler* currencyHandler);

private:
    struct CurrencyData
    {
        Currencies::CurrencyId type;
        std::int64_t value = 0;
        std::string key;
    };

    /// Nothing when the database holds no balance under the key; one of another type counts as 0.
    std::optional<std::int64_t> ReadBalance(const std::string& key) const;
    /// Brings the balances in memory back to those in the database, which a rollback has changed underneath them.
    void ReadBackBalances();
    Currencies::ICurrencyHandler* FindHandler(Currencies::CurrencyId currencyType) const;

    std::string id;
    std::string name;
    /// Both by the currency's number.
    std::map<int, CurrencyData> currencies;
    std::map<int, std::shared_ptr<Currencies::ICurrencyHandler>> customHandlers;
};

} // namespace OrvelEngine
