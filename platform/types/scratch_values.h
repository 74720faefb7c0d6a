#pragma once

#include "platform/types/member.h"

#include <vector>

namespace Platform
{

/// An empty list for the time of one call. Its memory is kept for the next, so that a script that asks something in
/// every frame allocates nothing. Calls may nest.
class ScratchValues
{
public:
    ScratchValues()
    {
        if (!Spare().empty())
        {
            values = std::move(Spare().back());
            Spare().pop_back();
        }
    }

    ~ScratchValues()
    {
        values.clear();
        Spare().push_back(std::move(values));
    }

    ScratchValues(const ScratchValues&) = delete;
    ScratchValues& operator=(const ScratchValues&) = delete;

    std::vector<Value> values;

private:
    static std::vector<std::vector<Value>>& Spare()
    {
        thread_local std::vector<std::vector<Value>> spare;
        return spare;
    }
};

/// Member::Call, into an empty list of the caller's.
void CallInto(const Member& method, Object* self, std::span<const Value> arguments, std::vector<Value>& results);

} // namespace Platform
