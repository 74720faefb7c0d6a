/*
 * Makes the tween types known to the type registry and tells it how scripts build and query a
 * Spline.
 */
#include "platform/tweens/types.h"

#include "platform/tweens/spline.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

namespace Platform
{

void Describe(Type<Spline>& type)
{
    type.Constructor<std::vector<Vector3>, bool>({true}).Method("Point", &Spline::Point);
}

void RegisterTweenTypes()
{
    RegisterType<Ease>();
    RegisterType<Spline>();
    RegisterType<Tween>();
}

} // namespace Platform
