#pragma once

#include "engine/ui/hud/currency_ui_handler.h"
#include "game/economy/currency.h"
#include "game/ui/vocabulary.h"

#include <string>

namespace Game::UI
{

/// A counter of the game's player, with its digits in groups.
class CurrencyUIHandlerAbstract : public OrvelEngine::UI::CurrencyUIHandlerAbstract
{
public:
    static void Describe(Type<CurrencyUIHandlerAbstract>& type);

protected:
    IPlayer* FindPlayer() const override;
    OrvelEngine::UI::ICurrencyUIHandlersManager* FindManager() const override;
    std::string FormatValue(std::int64_t value) const override;
};

/// The counter of a currency that the bank sells. Its button opens the bank there, and is hidden when there is no bank.
class BankCurrencyInfo : public CurrencyUIHandlerAbstract
{
protected:
    void OnCreate() override;
    void OnClickButton() override;
};

/// Shows nothing, and only marks where the rewards of its currency fly.
class CurrencyUIHandlerEmpty final : public CurrencyUIHandlerAbstract
{
public:
    static void Describe(Type<CurrencyUIHandlerEmpty>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return currencyType; }
    bool InitTextComponent() override { return false; }

private:
    CurrencyType currencyType = CurrencyType::Unknown;
};

class GoldInfo final : public BankCurrencyInfo
{
public:
    static void Describe(Type<GoldInfo>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Gold; }
};

class DiamondsInfo final : public BankCurrencyInfo
{
public:
    static void Describe(Type<DiamondsInfo>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Diamonds; }
};

/// A tap opens the stars leaderboard, in a game that has that window.
class StarsInfo final : public CurrencyUIHandlerAbstract
{
public:
    static void Describe(Type<StarsInfo>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Stars; }

private:
    void OnCreate() override;
    void OnClickButton() override;
};

/// The spins of the fortune wheel. `panelRoot` shows only while there is more than one.
class SpinsPanel final : public CurrencyUIHandlerAbstract
{
public:
    static void Describe(Type<SpinsPanel>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Spins; }

private:
    void OnCreate() override;
    void OnEnable() override;
    std::string FormatValue(std::int64_t value) const override;
    void UpdateValue(std::int64_t spins);

    Ref<Node> panelRoot;
    std::string infoTemplate;
};

} // namespace Game::UI
