/*
 * Registers the padding's fields for templates, with a converter that turns a lone number or a
 * list of numbers into a padding.
 */
#include "platform/ui/alignment.h"

#include "platform/types/type.h"

namespace Platform
{

namespace
{

Value PaddingFromNumbers(const Value& value)
{
    if (const auto all = value.TryGet<float>())
    {
        return Value::From(Padding{*all, *all, *all, *all});
    }
    const auto sides = value.TryGet<std::vector<float>>().value_or(std::vector<float>());
    if (sides.size() == 2)
    {
        // [8, 4] gives 8 on the left and right, 4 on the top and bottom.
        return Value::From(Padding{sides[0], sides[0], sides[1], sides[1]});
    }
    if (sides.size() == 4)
    {
        return Value::From(Padding{sides[0], sides[1], sides[2], sides[3]});
    }
    // A list of three numbers ends up here, as an empty Value.
    return {};
}

} // namespace

void Padding::Describe(Type<Padding>& type)
{
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom)
        .ConvertedBy(PaddingFromNumbers);
}

} // namespace Platform
