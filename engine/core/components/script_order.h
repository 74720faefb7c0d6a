#pragma once

#include "engine/core/logger.h"

namespace OrvelEngine
{

/// A checked value for `Component::ExecutionOrder`.
class ScriptOrder
{
public:
    static constexpr int MinValue = -32000;

    explicit ScriptOrder(int order) : order(order < MinValue ? MinValue : order)
    {
        if (order < MinValue)
        {
            EngineLog.ErrorFormat("Minimum script order value should be {0}!", MinValue);
        }
    }

    int Order() const { return order; }

private:
    int order;
};

} // namespace OrvelEngine
