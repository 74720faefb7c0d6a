#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace OrvelEngine
{

/// A component, such as a window, whose strings group serves the texts below it that name none.
class ILocaleGroupOwner : public virtual Object
{
public:
    virtual const std::string& LocaleGroupName() const = 0;
};

} // namespace OrvelEngine
