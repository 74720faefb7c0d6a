/*
 * Names the two fields of `CurrencyValue` once, in `Members`, and both the JSON mapping and the
 * type registration draw on that list, which keeps their names the same.
 */
#include "game/economy/currency.h"

#include "platform/json/member_list_json.h"
#include "platform/types/member_list.h"

namespace Game
{

template <class List>
void CurrencyValue::Members(List& list)
{
    // `Always` applies to default values too, Unknown and 0.
    list("Currency", &CurrencyValue::Currency, JsonWrite::Always)("Value", &CurrencyValue::Value, JsonWrite::Always);
}

void CurrencyValue::Describe(Type<CurrencyValue>& type)
{
    type.Factory([](CurrencyType currency, int value) { return CurrencyValue{currency, value}; });
    FieldsFromMembers(type).StaticProperty("Zero", &CurrencyValue::Zero);
}

std::string CurrencyValue::ToString() const
{
    return Format("{0} = {1}", Currency, Value);
}

void CurrencyValue::MapJson(JsonMapper& json)
{
    MapMembers(json, *this);
}

} // namespace Game
