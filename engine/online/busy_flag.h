#pragma once

namespace OrvelEngine::Services
{

/// Raises a flag for as long as it lives, so that a routine stopped in mid-wait still lowers it.
class BusyFlag
{
public:
    explicit BusyFlag(bool& flag) : flag(flag) { flag = true; }
    ~BusyFlag() { flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag;
};

} // namespace OrvelEngine::Services
