#pragma once

#include "engine/actions/action_base.h"
#include "game/economy/reward.h"

namespace Game
{

/// A reward that is stored when the action starts and granted when it completes, also after a restart.
class RewardAction final : public Actions::Classes::ActionBase
{
public:
    RewardAction(std::string tag, const Types::Reward& reward);
    /// Restores a stored action. One whose text cannot be read fails when it is completed.
    RewardAction(std::string tag, const std::string& json);

    bool IsInstant() const override { return false; }
    bool IsSerializable() const override { return true; }
    void Complete() override;

    static void Describe(Type<RewardAction>& type);

private:
    std::optional<Types::Reward> reward;
};

} // namespace Game
