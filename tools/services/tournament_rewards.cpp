// Prizes in the tournament service: each tournament's bundles and waypoints, the prize of a final place awarded
// once, and the prizes claimed and shown.
#include "tools/services/crypto.h"
#include "tools/services/tournaments.h"

#include <algorithm>

namespace Services::Tournaments
{

namespace
{

std::string Base64Json(const nlohmann::json& json)
{
    return Base64(json.dump());
}

nlohmann::json Bundle(std::int64_t from, std::int64_t to, std::string link)
{
    return {{"rankFrom", from}, {"rankTo", to}, {"imageUrl", std::move(link)}};
}

/// The first bundle whose ranks hold the rank, in the order of their first rank.
const nlohmann::json* PrizeFor(const Tournament& tournament, std::int64_t rank)
{
    // Sorting pointers leaves the tournament's own list in its order. The returned pointer leads
    // into that list, so it must not outlive the tournament.
    std::vector<const nlohmann::json*> bundles;
    for (const nlohmann::json& bundle : tournament.settings.prizes)
    {
        bundles.push_back(&bundle);
    }
    // Bundles with the same first rank keep the order of the settings, so the choice between them
    // does not vary.
    std::stable_sort(bundles.begin(), bundles.end(), [](const nlohmann::json* a, const nlohmann::json* b) {
        return a->value("rankFrom", 0LL) < b->value("rankFrom", 0LL);
    });
    for (const nlohmann::json* bundle : bundles)
    {
        // Both ends belong to the bundle. A missing bound counts as 0, so without "rankTo" a
        // bundle holds no place from 1 on.
        if (bundle->value("rankFrom", 0LL) <= rank && rank <= bundle->value("rankTo", 0LL))
        {
            return bundle;
        }
    }
    return nullptr;
}

/// Takes awarded prizes, each once.
void ClaimPrizes(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    nlohmann::json body = Body(request);
    if (!body.contains("awardedPrizeIds") || !body["awardedPrizeIds"].is_array())
    {
        Fail(400, badInput, "\"awardedPrizeIds\" must be a list");
    }
    nlohmann::json claimed = nlohmann::json::array();
    nlohmann::json failed = nlohmann::json::array();
    // Only the caller's own prizes are loaded, so the id of another player's prize lands among the
    // failed ones, just like an unknown id.
    std::vector<Prize> prizes = PrizesOf(transaction, caller);
    for (const nlohmann::json& id : body["awardedPrizeIds"])
    {
        // The type is tested first, because get<std::string>() throws on an id that is a number or
        // null. Such ids are answered as failed too.
        auto prize = std::find_if(prizes.begin(), prizes.end(), [&id](const Prize& p) {
            return id.is_string() && p.id == id.get<std::string>() && p.status == "UNCLAIMED";
        });
        if (prize == prizes.end())
        {
            failed.push_back(id);
            continue;
        }
        // Each prize is taken once, even when one request names it twice.
        prize->status = "CLAIMED";
        transaction.Prepare("UPDATE gameon_prizes SET status = 'CLAIMED' WHERE id = ?").Bind(1, prize->id).Run();
        nlohmann::json entry = {{"matchId", prize->match},     {"dateOfExpiration", prize->createdMs + prizeLifetimeMs},
                                {"description", prize->title}, {"prizeInfoType", "VENDOR"},
                                {"status", "CLAIMED"},         {"title", prize->title}};
        if (prize->link)
        {
            entry["imageUrl"] = *prize->link;
            entry["prizeInfo"] = *prize->link;
        }
        claimed.push_back(entry);
    }
    Answer(response, {{"externalPlayerId", caller.externalId}, {"failedAwardedPrizeIds", failed}, {"prizes", claimed}});
}

/// One of the player's prizes.
void ShowPrize(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    for (const Prize& prize : PrizesOf(transaction, caller))
    {
        if (prize.id == request.matches[1])
        {
            nlohmann::json answer = {{"dateCreated", prize.createdMs},
                                     {"description", prize.title},
                                     {"prizeId", prize.id},
                                     {"prizeInfoType", "VENDOR"},
                                     {"title", prize.title}};
            if (prize.link)
            {
                answer["imageUrl"] = *prize.link;
            }
            Answer(response, answer);
            return;
        }
    }
    Fail(404, notFound, "No such prize");
}

} // namespace

nlohmann::json Prizes(std::string_view type, std::string_view variant)
{
    nlohmann::json prizes = nlohmann::json::array();
    if (type == mergeEvent)
    {
        // nlohmann turns a braced list into an object only when each element is a pair that starts
        // with a string. These elements are objects, so the result stays an array.
        prizes = {Bundle(1, 1, "n_rwrd?gold=500&diamonds=20&lootboxtype=Reward1"),
                  Bundle(2, 2, "n_rwrd?gold=300&diamonds=10&lootboxtype=Reward2"),
                  Bundle(3, 3, "n_rwrd?gold=200&diamonds=5&lootboxtype=Reward3"),
                  Bundle(4, 10, "n_rwrd?gold=100&lootboxtype=Reward4"),
                  Bundle(11, 30, "n_rwrd?energy=20&lootboxtype=GiftReward")};
    }
    else
    {
        prizes = {Bundle(1, 1, "n_rwrd?diamonds=25&gold=500"), Bundle(2, 3, "n_rwrd?diamonds=10&gold=250"),
                  Bundle(4, 10, "n_rwrd?gold=100")};
    }
    if (variant == "broken")
    {
        // This leaves a gap at place 2: for mergeEvent the bundle now runs from 3 to 2, which
        // holds no rank, and for the other type from 3 to 3.
        prizes[1]["rankFrom"] = 3;
    }
    else if (variant == "badlink")
    {
        // The first bundle gets a link of another form and the second none. AwardWhenEnded stores
        // a prize from the second without a link, and the answers then leave out "imageUrl".
        prizes[0]["imageUrl"] = "n_hello";
        prizes[1].erase("imageUrl");
    }
    else if (variant == "wide")
    {
        prizes.back()["rankTo"] = highestRank;
    }
    return prizes;
}

// With "normal" only mergeEvent gets the list below; "bad" passes the first test for either type
// and so works for both.
std::string Metadata(std::string_view type, std::string_view variant)
{
    if (variant == "none" || (type != mergeEvent && variant == "normal"))
    {
        return {};
    }
    if (variant == "bad")
    {
        return "not*base64!";
    }
    return Base64Json(nlohmann::json::array({{{"p", 20}, {"r", "bronze"}},
                                             {{"p", 40}, {"r", "silver"}},
                                             {{"p", 60}, {"r", "gold"}},
                                             {{"p", 100}, {"r", "crystal"}}}));
}

void AwardWhenEnded(const Server& server, Transaction& transaction, Match& match, const Tournament& tournament,
                    const Caller& caller, std::int64_t now)
{
    if (match.awarded || now < tournament.end)
    {
        return;
    }
    // The board is built for the moment of the end instead of now, so the place does not depend on
    // how late the award is made.
    std::vector<Standing> rows = Standings(server, tournament, match, caller, tournament.end);
    auto own = std::find_if(rows.begin(), rows.end(), [](const Standing& row) { return row.isPlayer; });
    // Standings puts in exactly one player row, so the search succeeds; index 0 is place 1.
    const std::int64_t rank = own - rows.begin() + 1;
    if (const nlohmann::json* bundle = PrizeFor(tournament, rank))
    {
        std::optional<std::string> link;
        if (bundle->contains("imageUrl") && (*bundle)["imageUrl"].is_string())
        {
            link = (*bundle)["imageUrl"].get<std::string>();
        }
        transaction
            .Prepare("INSERT INTO gameon_prizes (id, match, player, image_url, title, status, created_ms) VALUES (?, "
                     "?, ?, ?, ?, 'UNCLAIMED', ?)")
            .Bind(1, RandomId())
            .Bind(2, match.id)
            .Bind(3, caller.id)
            .Bind(4, link)
            .Bind(5, "Place " + std::to_string(rank))
            .Bind(6, now)
            .Run();
    }
    // Set even when no bundle fits the place, or each later call would work out the standings
    // again.
    transaction.Prepare("UPDATE gameon_matches SET awarded = 1 WHERE id = ?").Bind(1, match.id).Run();
    // Keeps the caller's copy in step with the row, so a second call with the same object returns
    // at the first test.
    match.awarded = true;
}

nlohmann::json AwardedJson(const Prize& prize)
{
    nlohmann::json json = {{"awardedPrizeId", prize.id}, {"dateOfExpiration", prize.createdMs + prizeLifetimeMs},
                           {"description", prize.title}, {"prizeInfoType", "VENDOR"},
                           {"status", prize.status},     {"prizeTitle", prize.title}};
    if (prize.link)
    {
        json["imageUrl"] = *prize.link;
    }
    return json;
}

void AddRewardRoutes(Server& server)
{
    Route(server, "POST", "/v1/prizes/claim", Bound(server, &ClaimPrizes));
    Route(server, "GET", R"(/v1/prizes/([^/]+))", Bound(server, &ShowPrize));
}

} // namespace Services::Tournaments
