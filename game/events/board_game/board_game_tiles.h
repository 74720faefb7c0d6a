#pragma once

#include "game/economy/currency.h"
#include "game/ui/vocabulary.h"
#include "platform/math/color.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/ui_component.h"

#include <optional>
#include <string>

namespace OrvelEngine::Effects
{
class EffectColorOverlay;
}

namespace OrvelEngine
{
class LocaleGroup;
}

namespace OrvelEngine::UI
{
class OrvelImage;
}

namespace Game::GameEvents::BoardGame
{

enum class TileType
{
    Start = 0,
    Empty = 1,
    Currency = 2,
    Bonus = 3,
};

enum class BonusType
{
    CollectionItem = 0,
    FreeRoll = 1,
    CurrencyBoost = 2,
    RollBack = 3,
};

/// A cell of the dice board that the token can stand on. A tap shows what it does; while inactive (a throw is to
/// walk backwards) its back is greyed.
class BoardGameTile : public UiComponent, public virtual Platform::IPointerClickHandler
{
public:
    static void Describe(Type<BoardGameTile>& type);

    Ref<OrvelEngine::UI::OrvelImage> backImage;

    virtual TileType GetTileType() const = 0;
    virtual bool Inactive() const { return _inactive; }
    virtual void SetInactive(bool value);
    /// The centre of the tile's rectangle in world space.
    virtual Vector3 GetCenterPosition() const;
    void OnPointerClick(Platform::PointerEvent& event) override;
    virtual void ShowInfo();
    virtual const OrvelEngine::LocaleGroup* GelLocaleGroup() const;
    /// The help text; empty for none, nothing when the tile has no help of its own.
    virtual std::optional<std::string> GetInfoText() const = 0;

protected:
    std::string LocalString(const std::string& key) const;

private:
    Ref<OrvelEngine::Effects::EffectColorOverlay> _colorOverlay;
    bool _inactive = false;
};

/// Where every lap starts and ends. `prevTile` is the tile before it on the loop, which sets the direction of travel.
class TileStart final : public BoardGameTile
{
public:
    static void Describe(Type<TileStart>& type);

    Ref<OrvelEngine::UI::OrvelImage> bonusImage;
    Ref<RectTransform> prevTile;

    TileType GetTileType() const override { return TileType::Start; }
    std::optional<std::string> GetInfoText() const override { return std::string(); }
    /// The lap-bonus sign in its own colour, or at half its alpha.
    void SetBonusActive(bool value);

protected:
    void OnCreate() override;

private:
    Color _defBonusColor = Color::White();
};

class TileEmpty final : public BoardGameTile
{
public:
    static void Describe(Type<TileEmpty>& type);

    TileType GetTileType() const override { return TileType::Empty; }
    std::optional<std::string> GetInfoText() const override { return std::string(); }
};

/// Grants an amount of a currency, several times as much while a boost is pending.
class TileCurrency final : public BoardGameTile
{
public:
    static void Describe(Type<TileCurrency>& type);

    CurrencyType currencyType = CurrencyType::Gold;
    int currencyValue = 0;
    Ref<Node> boostIcon;

    TileType GetTileType() const override { return TileType::Currency; }
    std::optional<std::string> GetInfoText() const override;
    const CurrencyValue& Reward() const { return reward; }
    bool Boosted() const { return _boosted; }
    void SetBoosted(bool value);

protected:
    void OnCreate() override;

private:
    CurrencyValue reward;
    bool _boosted = false;
};

class TileBonus final : public BoardGameTile
{
public:
    static void Describe(Type<TileBonus>& type);

    BonusType bonusType = BonusType::CollectionItem;

    TileType GetTileType() const override { return TileType::Bonus; }
    std::optional<std::string> GetInfoText() const override;
};

} // namespace Game::GameEvents::BoardGame
