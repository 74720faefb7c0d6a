/*
 * Fills a reward view with an icon and a text, and opens a popup for an attached lootbox.
 * HandleCustomType looks at the dynamic type of the item and passes it to the setter for that
 * kind, which takes its sprite name and number text from the small lookup methods. Currency names
 * and icons come from one shared table, read through InfoOf. TextRewardObject reuses the number
 * formatting but builds a localized, coloured line for currencies and turns custom kinds down.
 * AttachLootbox stores a box in the view, and a later click on the action button reads it.
 */
#include "game/ui/rewards/reward_object.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/text/text_utils.h"
#include "engine/input/input_manager.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/economy/reward_items.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"

namespace Game::UI
{
namespace
{

constexpr const char* StarSprite = "star";
constexpr const char* MergeGameBoxSprite = "mg_box_reward";

// Gives a placeholder entry for a currency that the table lacks, so callers can read its fields
// without a null check. The placeholder is static because a reference to it outlives the call.
const Constants::CurrencyInfo& InfoOf(CurrencyType currency)
{
    static const Constants::CurrencyInfo unknown{{CurrencyType::Unknown, ""}, "", ""};
    const auto* info = FindValue(Constants::Currency(), currency);
    return info ? *info : unknown;
}

std::string Capitalized(std::string_view text)
{
    // Works on code points, not bytes: a first letter such as "é" takes two bytes in UTF-8 and has
    // to be changed as a whole. Empty text skips the change, since front() needs at least one
    // element.
    std::u32string letters = Utf8::Decode(text);
    if (!letters.empty())
    {
        letters.front() = Utf8::ToUpper(letters.front());
    }
    return Utf8::Encode(letters);
}

} // namespace

std::string RewardSpriteNameOf(CurrencyType currency)
{
    // The currency table has no icon for stars, which are never a price.
    return currency == CurrencyType::Stars ? StarSprite : InfoOf(currency).RewardIconName;
}

void RewardObject::Describe(Type<RewardObject>& type)
{
    type.Base<RewardObjectAbstract>()
        .Field("btnAction", &RewardObject::btnAction)
        .Field("hideTextForSingleLb", &RewardObject::hideTextForSingleLb)
        .Property("AttachedLootbox", &RewardObject::AttachedLootbox)
        .Method("AttachLootbox", &RewardObject::AttachLootbox);
}

void RewardObject::OnCreate()
{
    // The button is optional. A view without one still shows its reward but has no click to react
    // to.
    if (btnAction)
    {
        btnAction->OnClick.AddListener(this, &RewardObject::OnActionButton);
    }
}

std::string RewardObject::FormatValue(int value) const
{
    return Helpers::Tools::NumberToString(value);
}

std::string RewardObject::GetRewardSpriteName(Currencies::CurrencyId currency) const
{
    return RewardSpriteNameOf(currency);
}

std::string RewardObject::GetIconSpriteName(Currencies::CurrencyId currency) const
{
    return InfoOf(currency).IconName;
}

std::string RewardObject::GetInfEnergySpriteName() const
{
    return Constants::InfiniteEnergyRewardIconName;
}

std::string RewardObject::GetLootboxSpriteName(Types::LootBoxes::LootBoxType type) const
{
    return Types::LootBoxes::LootBoxConstants::GetInfo(type);
}

// Returns true once one of the setters has been called. For any other kind it returns false and
// leaves the view as it was.
bool RewardObject::HandleCustomType(const Types::IRewardItem& item)
{
    if (const auto* boxes = dynamic_cast<const Types::RewardItemLootbox*>(&item))
    {
        SetLootbox(boxes->Type(), boxes->Quantity());
    }
    else if (const auto* several = dynamic_cast<const Types::RewardItemMergeGameItems*>(&item))
    {
        // A pack is shown as one box with the number of its keys: three keys give the box sprite
        // and FormatValue(3). The keys themselves are not looked at.
        SetMergeGameBox(static_cast<int>(several->ItemsKeys().size()));
    }
    else if (const auto* single = dynamic_cast<const Types::RewardItemMergeGameItem*>(&item))
    {
        SetMergeGameItem(single->Key());
    }
    else
    {
        return false;
    }
    return true;
}

void RewardObject::SetLootbox(Types::LootBoxes::LootBoxType type, int quantity)
{
    ShowIcon(GetLootboxSpriteName(type));
    // The number is hidden just for a quantity of exactly 1, and then only if the flag is set and
    // the view has a text. With the flag set, 1 shows the bare icon while 2 still shows its
    // number.
    if (quantity == 1 && hideTextForSingleLb && iconText)
    {
        iconText->GetNode().SetActive(false);
    }
    else
    {
        ShowText(FormatValue(quantity));
    }
}

void RewardObject::SetMergeGameBox(int quantity)
{
    ShowIcon(MergeGameBoxSprite);
    ShowText(FormatValue(quantity));
}

void RewardObject::SetMergeGameItem(const std::string& itemKey)
{
    // The text comes first, so that the early return below, taken when no icon can be shown, still
    // leaves the count of 1 on the view.
    ShowText(FormatValue(1));
    const auto* resources = Container::Get<MergeGames::MergeGame::IMergeGameResourceManager>();
    // With no resource manager in the container the key stays empty, which leads to the same early
    // return as an item without an icon.
    const std::string resKey = resources ? resources->GetItemIconResKey(itemKey) : "";
    if (resKey.empty() || !iconImage)
    {
        return;
    }
    // The helper is made at the first item that needs it and kept in the view, so later items
    // reuse it.
    if (!imageLoadHelper)
    {
        imageLoadHelper.emplace(this);
    }
    // The sprite is fetched only after Load reports success, because the result of GetResource is
    // dereferenced at once.
    if (imageLoadHelper->Load(resKey))
    {
        iconImage->SetSprite(imageLoadHelper->ResManager().GetResource(resKey)->GetLoadedSprite());
    }
}

void RewardObject::OnActionButton()
{
    // Without a box from AttachLootbox a click does nothing.
    if (attachedLootbox)
    {
        // The position is read at the moment of the click and passed as the first window argument,
        // ahead of the box.
        const Vector2 pointer = InputSystem::InputManager::Instance()->ScreenPosition();
        Container::Get<IWindowsManager>()->OpenWindowPopUp("WinLootBoxContent",
                                                           {Value::From(pointer), attachedLootbox});
    }
}

void TextRewardObject::Describe(Type<TextRewardObject>& type)
{
    type.Base<RewardObject>().Field("colors", &TextRewardObject::colors);
}

void TextRewardObject::SetCurrency(const OrvelEngine::Types::RewardItemCurrencyAbstract& item)
{
    const auto currency = item.Type().As<CurrencyType>();
    const auto common = LocaleManager::Instance()->GetGroup("common");
    // The name's key joins the currency's Key and the plural index of the amount, so 1 and 5 can
    // lead to different word forms. The line's own pattern is localized too: it gets the formatted
    // amount as its first argument and the capitalized name as its second.
    const std::string name =
        common->GetString(Format("CURRENCY_{0}_{1}", InfoOf(currency).Key, TextUtils::GetPluralIndex(item.Value())));
    ShowText(Format(common->GetString("CURRENCY_STRING"), FormatValue(item.Value()), Capitalized(name)));

    // The text is already set here, so a currency without an entry in `colors` is still shown, in
    // the colour the text had before, and the gap is logged.
    if (const auto color = colors.find(currency); color != colors.end())
    {
        iconText->SetColor(color->second);
    }
    else
    {
        EngineLog.ErrorFormat("{0}: Color for '{1}' is not defined!", SimpleClassName(typeid(*this)), currency);
    }
}

} // namespace Game::UI
