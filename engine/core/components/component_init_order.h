#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
/// The phases of a loaded scene's initialisation, in order.
enum class InitOrderList
{
    SceneBase,
    ResourceLoader,
    LayoutPositionSetter,
    SceneCommonComponents,
    SceneItems,
};

/// A component that is initialised once its scene's resources are loaded. That is before the scene's root is first
/// switched on, and so before OnCreate. Components on nodes that start switched off are left out.
class IComponentInitOrder : public virtual Object
{
public:
    virtual InitOrderList Order() const = 0;
    virtual void OrderedInit() = 0;
};
} // namespace OrvelEngine
