#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{

/// A singleton that the application root or the soft restart ends. The object may be gone when the call returns.
class IDestroyObject : public virtual Object
{
public:
    virtual void DestroyObject() = 0;
};

} // namespace OrvelEngine
