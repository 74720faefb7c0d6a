#pragma once

#include "engine/core/vocabulary.h"
#include "platform/json/json_fwd.h"
#include "platform/math/scalar.h"

#include <cstdint>
#include <optional>

namespace OrvelEngine
{

/// The points that a tournament event gathers before the player has joined: it adds them up, tells while they stand
/// at or above the join threshold until that is acknowledged, and is emptied once they have been handed on. Saved as
/// {"Score", "LimitNotified"}; the threshold always comes from the event, never from the save.
class SendScoreHelper
{
public:
    explicit SendScoreHelper(std::int64_t limit) : _limit(limit) {}
    virtual ~SendScoreHelper() = default;
    SendScoreHelper(const SendScoreHelper&) = default;
    SendScoreHelper& operator=(const SendScoreHelper&) = default;

    /// None once the points have been handed on.
    const std::optional<std::int64_t>& Score() const { return score; }
    bool LimitNotified() const { return limitNotified; }

    /// True while the total stands at or above the threshold and that has not been acknowledged. After the hand-on it
    /// logs and changes nothing.
    bool AddScore(std::int64_t points);
    void ScoreSent() { score.reset(); }
    void LimitNotificationReceived() { limitNotified = true; }

    void MapJson(JsonMapper& json);

protected:
    /// Without wrapping: a damaged save may hold a total that no further point fits.
    virtual std::int64_t CalcScore(std::int64_t points) const
    {
        return Platform::SaturatingAdd(points, score.value_or(0));
    }
    virtual bool CheckLimit() const { return score.value_or(0) >= _limit; }

private:
    std::optional<std::int64_t> score = 0;
    bool limitNotified = false;
    std::int64_t _limit;
};

} // namespace OrvelEngine
