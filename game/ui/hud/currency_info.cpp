/*
 * Shows figures about the player as text that is read on enabling and again when UpdateValues is
 * called. Enabled texts enter themselves in a shared list, which UpdateValues walks; subclasses
 * only supply the values through GetValue.
 */
#include "game/ui/hud/currency_info.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "platform/types/type.h"

namespace Game::UI
{
namespace
{

// Holds plain pointers, so a text has to leave the list in OnDisable before it goes away.
std::vector<CurrencyInfo*> enabledTexts;

} // namespace

void CurrencyInfo::Describe(Type<CurrencyInfo>& type)
{
    type.Base<LocalizedText>().StaticMethod("UpdateValues", &CurrencyInfo::UpdateValues);
}

void PlayerLevelText::Describe(Type<PlayerLevelText>& type)
{
    type.Base<CurrencyInfo>();
}

void CurrencyInfo::UpdateValues()
{
    for (CurrencyInfo* text : enabledTexts)
    {
        text->Refresh();
    }
}

void CurrencyInfo::OnCreate()
{
    player = Container::Get<IPlayerGame>();
    InitTextComponent();
}

void CurrencyInfo::OnEnable()
{
    // A text without its component never enters the list, and so is never refreshed.
    if (HasTextComponent())
    {
        enabledTexts.push_back(this);
        Refresh();
    }
}

void CurrencyInfo::OnDisable()
{
    std::erase(enabledTexts, this);
}

void CurrencyInfo::Refresh()
{
    std::vector<std::string> figures;
    for (const Value& value : GetValue())
    {
        figures.push_back(FormatValue(value));
    }
    // A single figure without a key is shown bare. Any other case goes through the localized
    // template, with the figures as its arguments in the order of GetValue.
    if (LocKey().empty() && figures.size() == 1)
    {
        SetText(figures.front());
        return;
    }
    const std::vector<FormatArgument> arguments(figures.begin(), figures.end());
    SetText(FormatList(LocaleManager::Instance()->GetString(LocGroup(), LocKey()), arguments));
}

std::string CurrencyInfo::FormatValue(const Value& value) const
{
    if (!value.IsNumber())
    {
        EngineLog.ErrorFormat("{0} Incorrect value type.", SimpleClassName(typeid(*this)));
        return "0";
    }
    // Fractions are rounded to the nearest whole number, halves away from zero: 2.5 becomes 3.
    return Helpers::Tools::NumberToString(value.IfInteger() ? *value.IfInteger() : std::llround(*value.IfFloat()));
}

} // namespace Game::UI
