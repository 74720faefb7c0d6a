#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace OrvelEngine
{

/// The id under which this installation's player is known.
class IPlayerIdHolder : public virtual Object
{
public:
    virtual const std::string& Id() const = 0;
};

} // namespace OrvelEngine
