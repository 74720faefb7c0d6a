#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
class LuaScriptHelper;

/// Something that runs a script of its own.
class IHasLua : public virtual Object
{
public:
    virtual LuaScriptHelper* LuaHelper() const = 0;
};
} // namespace OrvelEngine
