#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{

/// Something that must let go of listeners, threads or resources at a set moment, whoever still holds it.
/// `Container::Dispose` calls it on registered services. It may be called more than once.
class IDisposable : public virtual Object
{
public:
    virtual void Dispose() = 0;

    static void Describe(Type<IDisposable>& type);
};

} // namespace OrvelEngine
