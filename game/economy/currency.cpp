#include "game/economy/currency.h"

#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace Game
{

void CurrencyValue::Describe(Type<CurrencyValue>& type)
{
    type.Factory([](CurrencyType currency, int value) { return CurrencyValue{currency, value}; })
        .Field("Currency", &CurrencyValue::Currency)
        .Field("Value", &CurrencyValue::Value)
        .StaticProperty("Zero", &CurrencyValue::Zero);
}

std::string CurrencyValue::ToString() const
{
    return Format("{0} = {1}", Currency, Value);
}

void CurrencyValue::MapJson(JsonMapper& json)
{
    json.Member("Currency", Currency, JsonWrite::Always).Member("Value", Value, JsonWrite::Always);
}

} // namespace Game
