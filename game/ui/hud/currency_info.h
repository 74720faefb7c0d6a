#pragma once

#include "engine/ui/widgets/localized_text.h"
#include "game/economy/player_game.h"
#include "game/ui/vocabulary.h"
#include "platform/types/value.h"

#include <vector>

namespace Game::UI
{

/// A text of figures about the player, without any counting. They fill the template that the text's key names; one
/// figure needs no key.
class CurrencyInfo : public LocalizedText
{
public:
    static void Describe(Type<CurrencyInfo>& type);

    /// Has every enabled one read its figures again.
    static void UpdateValues();

protected:
    virtual std::vector<Value> GetValue() const = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<IPlayerGame> player;

private:
    void Refresh();
    std::string FormatValue(const Value& value) const;
};

/// The level that the player was on when the text appeared.
class PlayerLevelText final : public CurrencyInfo
{
public:
    static void Describe(Type<PlayerLevelText>& type);

private:
    std::vector<Value> GetValue() const override { return {player->Level()}; }
};

} // namespace Game::UI
