/*
 * Stores the new total before testing it against the threshold, so points count whatever
 * `AddScore` answers.
 */
#include "engine/tournaments/send_score_helper.h"

#include "engine/core/logger.h"
#include "platform/core/object.h"
#include "platform/json/json_mapper.h"

namespace OrvelEngine
{

bool SendScoreHelper::AddScore(std::int64_t points)
{
    // Tests presence, not value: a total of 0 still takes points.
    if (!score)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Scores already sent!");
        return false;
    }
    score = CalcScore(points);
    // With limit 100, 80 plus 30 answers true until acknowledged.
    return CheckLimit() && !limitNotified;
}

void SendScoreHelper::MapJson(JsonMapper& json)
{
    json.Member("Score", score, JsonWrite::Always).Member("LimitNotified", limitNotified, JsonWrite::Always);
}

} // namespace OrvelEngine
