/*
 * Describes the vector, rectangle and colour types to the type registry: their fields, operators,
 * ways to make them and conversions from other values. Each converter tries the forms it knows and
 * returns an empty Value when none fits. Lists of numbers pass through one helper that checks
 * their length, so a converter may index the result once it is known not to be empty. The
 * registering function at the end ties the descriptions to the registry.
 */
#include "platform/math/types.h"

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/types/type.h"

namespace Platform
{
namespace
{

/// The items of a list of `least` to `most` numbers; empty for any other value.
template <class Number = float>
std::vector<Number> NumbersOf(const Value& source, std::size_t least, std::size_t most)
{
    // A value that is no such list and a list of the wrong length both end up empty. This is
    // unambiguous because the callers ask for at least two numbers.
    auto numbers = source.GetOr<std::vector<Number>>({});
    return numbers.size() >= least && numbers.size() <= most ? numbers : std::vector<Number>();
}

/// A struct of four floats from a list of four numbers.
template <class T>
Value FromFourNumbers(const Value& source)
{
    const auto numbers = NumbersOf(source, 4, 4);
    // The numbers fill the struct in the order its fields are declared, so reordering the fields
    // of such a type would change what existing lists mean.
    return numbers.empty() ? Value() : Value::From(T{numbers[0], numbers[1], numbers[2], numbers[3]});
}

// What Vector2 and Vector3 have in common. The lambdas pick one overload each, since minus is both
// unary and binary and times takes a vector or a number; only the product with a number is offered
// here. A third component takes part in the operators, but its field must be added by the caller.
template <class V>
void DescribeArithmetic(Type<V>& type)
{
    type.Field("x", &V::x)
        .Field("y", &V::y)
        .Property("Magnitude", &V::Magnitude)
        .Property("Normalized", &V::Normalized)
        .Method("__add", [](V& a, V b) { return a + b; })
        .Method("__sub", [](V& a, V b) { return a - b; })
        .Method("__mul", [](V& a, float factor) { return a * factor; })
        .Method("__div", [](V& a, float divisor) { return a / divisor; })
        .Method("__unm", [](V& a) { return -a; });
}

} // namespace

void Describe(Type<Vector2>& type)
{
    DescribeArithmetic(type);
    type.Factory([](float x, float y) { return Vector2{x, y}; }).ConvertedBy([](const Value& source) {
        // An object of the other vector type is tried before the list; its depth is dropped.
        if (const auto* point = CastObject<Vector3>(source.IfObject()))
        {
            return Value::From(point->XY());
        }
        // Exactly two numbers: a list of three is refused, although a Vector3 object is accepted.
        const auto numbers = NumbersOf(source, 2, 2);
        return numbers.empty() ? Value() : Value::From(Vector2{numbers[0], numbers[1]});
    });
}

void Describe(Type<Vector3>& type)
{
    DescribeArithmetic(type);
    type.Field("z", &Vector3::z).Constructor<float, float, float>({0}).ConvertedBy([](const Value& source) {
        if (const auto* point = CastObject<Vector2>(source.IfObject()))
        {
            return Value::From(Vector3(*point));
        }
        // Two numbers are enough here: {4, 5} becomes (4, 5, 0).
        const auto numbers = NumbersOf(source, 2, 3);
        return numbers.empty() ? Value()
                               : Value::From(Vector3(numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0));
    });
}

void Describe(Type<Vector4>& type)
{
    // Only fields, as Vector4 has no arithmetic to share with the other vectors.
    type.Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Factory([](float x, float y, float z, float w) { return Vector4{x, y, z, w}; })
        .ConvertedBy(FromFourNumbers<Vector4>);
}

void Describe(Type<Vector2Int>& type)
{
    type.Field("x", &Vector2Int::x)
        .Field("y", &Vector2Int::y)
        .Factory([](int x, int y) { return Vector2Int{x, y}; })
        .ConvertedBy([](const Value& source) {
            // The element type is named because the helper reads floats by default.
            const auto numbers = NumbersOf<int>(source, 2, 2);
            return numbers.empty() ? Value() : Value::From(Vector2Int{numbers[0], numbers[1]});
        });
}

void Describe(Type<Rect>& type)
{
    // A list gives corner and size, not two corners: {1, 2, 3, 4} reaches up to x = 4 and y = 6.
    type.Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("Center", &Rect::Center)
        .Method("Contains", &Rect::Contains)
        .Factory([](float x, float y, float width, float height) { return Rect{x, y, width, height}; })
        .ConvertedBy(FromFourNumbers<Rect>);
}

void Describe(Type<Color>& type)
{
    type.Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Method("WithAlpha", &Color::WithAlpha)
        .StaticMethod("Parse", &Color::Parse)
        .Factory([](float r, float g, float b, float a) { return Color{r, g, b, a}; }, {1})
        .ConvertedBy([](const Value& source) {
            // Text is settled by the parser alone and does not go on to the list forms.
            if (const std::string* text = source.IfText())
            {
                return Value::From(Color::Parse(*text));
            }
            // Three numbers are tried first, then four with alpha; any other length gives an empty
            // Value. Channels are taken as they stand, on the parser's scale where 1 is full,
            // without dividing by 255.
            const auto numbers = NumbersOf(source, 3, 3);
            return numbers.empty() ? FromFourNumbers<Color>(source)
                                   : Value::From(Color{numbers[0], numbers[1], numbers[2]});
        });
}

// A description above is registered through its line here, so a new type needs both.
void RegisterMathTypes()
{
    RegisterType<Vector2>();
    RegisterType<Vector3>();
    RegisterType<Vector4>();
    RegisterType<Vector2Int>();
    RegisterType<Rect>();
    RegisterType<Color>();
}

} // namespace Platform
