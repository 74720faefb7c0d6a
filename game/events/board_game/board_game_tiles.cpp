/*
 * Gives the cells of the dice board their look and their help text. A tap goes through ShowInfo,
 * which asks the concrete tile's GetInfoText and opens a one-button dialog with the answer; the
 * texts come from the locale group of the scene around the tile. The start and currency tiles set
 * up their own state in OnCreate, so calls to SetBonusActive and SetBoosted belong after it.
 */
#include "game/events/board_game/board_game_tiles.h"

#include "engine/core/container.h"
#include "engine/media/effects/kinds/effect_color_overlay.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/ui/dialogs/dialogs.h"
#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/rect_transform.h"

namespace Game::GameEvents::BoardGame
{

namespace
{

/// The grey over a tile that a backwards throw passes.
constexpr Color InactiveColor{0.45f, 0.45f, 0.45f, 0.6f};

} // namespace

void BoardGameTile::Describe(Type<BoardGameTile>& type)
{
    using Self = BoardGameTile;
    type.Base<UiComponent>()
        .Field("backImage", &Self::backImage)
        .Property("TileType", &Self::GetTileType)
        .Property("Inactive", &Self::Inactive, &Self::SetInactive)
        .Method("GetCenterPosition", &Self::GetCenterPosition)
        .Method("ShowInfo", &Self::ShowInfo);
}

void BoardGameTile::SetInactive(bool value)
{
    if (value == _inactive)
    {
        return;
    }
    _inactive = value;
    // The overlay is made on the first change of state, so a tile that is never greyed gets none.
    // Set receives the state directly, hence the return before SetActive.
    if (!_colorOverlay && backImage)
    {
        if (auto* effects = backImage->Effects())
        {
            _colorOverlay = effects->Set<OrvelEngine::Effects::EffectColorOverlay>(value);
            if (_colorOverlay)
            {
                _colorOverlay->SetColor(InactiveColor);
            }
            return;
        }
    }
    if (_colorOverlay)
    {
        _colorOverlay->SetActive(value);
    }
}

Vector3 BoardGameTile::GetCenterPosition() const
{
    const RectTransform& rect = GetRectTransform();
    // Converts the rectangle's centre, not the node's origin, so the result is the middle of the
    // tile wherever its pivot lies.
    return GetNode().TransformPoint(Vector3(rect.LocalRect().Center()));
}

void BoardGameTile::OnPointerClick(Platform::PointerEvent& /*event*/)
{
    ShowInfo();
}

void BoardGameTile::ShowInfo()
{
    const std::optional<std::string> text = GetInfoText();
    // No text and empty text differ: nullopt is logged as an error, while an empty string, as the
    // start and empty tiles give, makes the tap do nothing.
    if (!text)
    {
        Platform::Console::Error(Platform::Format("{0} '{1}': {2} method is not implemented!",
                                                  Platform::SimpleClassName(typeid(*this)), GetTileType(),
                                                  "GetInfoText"));
        return;
    }
    if (text->empty())
    {
        return;
    }
    if (auto* windows = Container::TryGet<IWindowsManager>())
    {
        windows->OpenWindow<Windows::Win1BtnDlg>({*text, LocaleManager::Instance()->GetString("common", "BTN_OK")});
    }
}

const OrvelEngine::LocaleGroup* BoardGameTile::GelLocaleGroup() const
{
    const auto* scene = GetComponentInParent<LocationScene>(true);
    return scene ? scene->Locale().get() : nullptr;
}

std::string BoardGameTile::LocalString(const std::string& key) const
{
    const auto* group = GelLocaleGroup();
    // Outside a location scene, or without a locale group, the key itself is shown in place of the
    // text.
    return group ? group->GetString(key) : key;
}

void TileStart::Describe(Type<TileStart>& type)
{
    type.Base<BoardGameTile>()
        .Field("bonusImage", &TileStart::bonusImage)
        .Field("prevTile", &TileStart::prevTile)
        .Method("SetBonusActive", &TileStart::SetBonusActive);
}

void TileStart::OnCreate()
{
    BoardGameTile::OnCreate();
    if (bonusImage)
    {
        // Each call of SetBonusActive starts from this saved colour; halving the current alpha
        // instead would fade the sign further every time, 1 to 0.5 to 0.25.
        _defBonusColor = bonusImage->GetImage().GetColor();
    }
}

void TileStart::SetBonusActive(bool value)
{
    if (!bonusImage)
    {
        return;
    }
    Color color = _defBonusColor;
    if (!value)
    {
        color.a *= 0.5f;
    }
    bonusImage->GetImage().SetColor(color);
}

void TileEmpty::Describe(Type<TileEmpty>& type)
{
    type.Base<BoardGameTile>();
}

void TileCurrency::Describe(Type<TileCurrency>& type)
{
    using Self = TileCurrency;
    type.Base<BoardGameTile>()
        .Field("currencyType", &Self::currencyType)
        .Field("currencyValue", &Self::currencyValue)
        .Field("boostIcon", &Self::boostIcon)
        .Property("Reward", &Self::Reward)
        .Property("Boosted", &Self::Boosted, &Self::SetBoosted);
}

void TileCurrency::OnCreate()
{
    BoardGameTile::OnCreate();
    // The reward is fixed here from the fields, whereas GetInfoText reads currencyValue afresh, so
    // a later change of the field would reach the help text but not the reward.
    reward = {currencyType, currencyValue};
    _boosted = true;
    // Going through the setter also switches the boost icon off, whatever state the scene gave it.
    SetBoosted(false);
}

void TileCurrency::SetBoosted(bool value)
{
    _boosted = value;
    if (boostIcon)
    {
        boostIcon->SetActive(value);
    }
}

std::optional<std::string> TileCurrency::GetInfoText() const
{
    const auto& table = Constants::Currency();
    const auto found = table.find(currencyType);
    // A currency missing from the table still gets its help, with an empty icon name.
    const std::string icon = found == table.end() ? std::string() : found->second.IconName;
    return Platform::Format(LocalString("TILE_CURRENCY_INFO"), icon, Helpers::Tools::NumberToString(currencyValue));
}

void TileBonus::Describe(Type<TileBonus>& type)
{
    type.Base<BoardGameTile>().Field("bonusType", &TileBonus::bonusType);
}

std::optional<std::string> TileBonus::GetInfoText() const
{
    switch (bonusType)
    {
    case BonusType::CollectionItem:
        return LocalString("TILE_CITEM_INFO");
    case BonusType::FreeRoll:
        return LocalString("TILE_FREE_ROLL_INFO");
    case BonusType::CurrencyBoost:
        return LocalString("TILE_BOOST_INFO");
    case BonusType::RollBack:
        return LocalString("TILE_ROLL_BACK_INFO");
    }
    // Reached when bonusType holds a number outside the enum; ShowInfo then logs the error.
    return std::nullopt;
}

} // namespace Game::GameEvents::BoardGame
