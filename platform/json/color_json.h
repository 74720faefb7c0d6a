#pragma once

#include "platform/json/json_mapper.h"
#include "platform/math/color.h"

namespace Platform
{

/// A colour is an object with the members "r", "g", "b" and "a".
template <>
struct JsonConverter<Color>
{
    static Json Write(Color color)
    {
        Json json;
        Map(JsonMapper::Writing(json, {}), color);
        return json;
    }

    static void Read(const Json& json, Color& color) { Map(JsonMapper::Reading(json, {}), color); }

private:
    static void Map(JsonMapper json, Color& color)
    {
        json.Member("r", color.r).Member("g", color.g).Member("b", color.b).Member("a", color.a);
    }
};

} // namespace Platform
