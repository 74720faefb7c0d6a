// The leaderboards' bots: seeded once from the authored names, each growing at its own pace.
#include "tools/services/bots.h"

#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <array>
#include <cmath>
#include <random>

namespace Services
{

namespace
{

constexpr int botCount = 300;
constexpr std::int64_t dayMs = 24 * 60 * 60 * 1000;

// Names in the forms players pick for themselves.
constexpr std::array botNames = {
    "Anna",       "Maria",       "Sophie",     "Emma",       "Olivia",     "Lena",        "Mia",         "Laura",
    "Julia",      "Clara",       "Nora",       "Ella",       "Hanna",      "Lucy",        "Grace",       "Chloe",
    "Zoe",        "Lily",        "Ivy",        "Rosa",       "Elena",      "Paula",       "Marta",       "Ines",
    "Alice",      "Bella",       "Daisy",      "Fiona",      "Greta",      "Helen",       "Irene",       "Jasmine",
    "Kate",       "Lisa",        "Mila",       "Nina",       "Petra",      "Rita",        "Sara",        "Tina",
    "Vera",       "Wendy",       "Yara",       "Amelie",     "Carla",      "Diana",       "Eva",         "Frida",
    "Gina",       "Heidi",       "Tom",        "Max",        "Leo",        "Ben",         "Paul",        "Lukas",
    "Jonas",      "Felix",       "Noah",       "Liam",       "Oscar",      "Henry",       "Jack",        "Sam",
    "Adam",       "Hugo",        "Ivan",       "Marco",      "Pedro",      "Diego",       "Carlos",      "Bruno",
    "Emil",       "Finn",        "Oliver",     "Peter",      "Simon",      "Victor",      "Walter",      "Arthur",
    "Daniel",     "Erik",        "George",     "Martin",     "Nico",       "GardenQueen", "MergeMaster", "SunnyDay",
    "BlueBird",   "HappyFarm",   "Cupcake",    "StarHunter", "LuckyCat",   "BusyBee",     "Sparrow",     "MoonLight",
    "Pumpkin",    "Cookie",      "Tulip",      "Clover",     "Sunflower",  "Maple",       "Cherry",      "Granny Kate",
    "Aunt Molly", "Uncle Bob",   "Mr Fox",     "Lady Rose",  "Captain Jo", "Анна",        "Мария",       "Елена",
    "Ольга",      "Наталья",     "Ирина",      "Светлана",   "Татьяна",    "Юлия",        "Ксения",      "Дарья",
    "Алина",      "Полина",      "Вера",       "Надежда",    "Любовь",     "Галина",      "Людмила",     "Марина",
    "Софья",      "Иван",        "Алексей",    "Дмитрий",    "Сергей",     "Андрей",      "Михаил",      "Николай",
    "Павел",      "Артём",       "Максим",     "Егор",       "Кирилл",     "Олег",        "Роман",       "Степан",
    "Фёдор",      "Бабушка Оля", "Садовница",  "Пчёлка",     "Солнышко",   "Звёздочка",   "Котёнок",     "Ромашка",
    "Ягодка",     "Лисичка",     "Медвежонок",
};

} // namespace

// A straight line from level 1 at no stars to the last level at a finished game's stars, rounded
// and held within those ends. With 128 stars and 31 levels, 64 stars give 1 + 64 * 30 / 128 = 16,
// and 192 stars still give 31.
int LevelForStars(double stars)
{
    double level = 1 + stars * (finishedGameLevels - 1) / finishedGameStars;
    return static_cast<int>(std::clamp(std::round(level), 1.0, static_cast<double>(finishedGameLevels)));
}

// Fills the table inside the caller's transaction, so the bots are stored or dropped together with
// the rest of it.
void SeedBots(Transaction& transaction, const std::string& homeCountry, std::int64_t nowMs)
{
    Statement count = transaction.Prepare("SELECT count(*) FROM bots");
    // One row is enough to skip the seeding, so a later change of home country leaves the bots as
    // they are.
    if (count.Step() && count.Int(0) > 0)
    {
        return;
    }
    // Fresh random bytes start the generator, so each seeding makes a different crowd.
    std::string seedBytes = RandomBytes(8);
    std::seed_seq seed(seedBytes.begin(), seedBytes.end());
    std::mt19937_64 dice(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::string> abroad;
    for (std::string_view code : {"US", "DE", "GB", "FR", "RU", "UA", "PL", "ES", "IT", "BR", "KZ", "CA", "NL", "TR"})
    {
        // The home country is left out so that the share of bots from it is set only by the choice
        // below.
        if (code != homeCountry)
        {
            abroad.emplace_back(code);
        }
    }
    for (int i = 0; i < botCount; ++i)
    {
        // A tenth have no name of their own; the rest take the authored names in turn, then at random.
        std::optional<std::string> name;
        // Numbers 9, 19, 29 and so on stay nameless, 30 of the 300. The authored names at those
        // positions are reached only by the random picks.
        if (i % 10 != 9)
        {
            std::size_t pick =
                i < static_cast<int>(botNames.size()) ? static_cast<std::size_t>(i) : dice() % botNames.size();
            name = botNames[pick];
        }
        // Two of every five come from the home country, 120 of the 300.
        std::string country = i % 5 < 2 ? homeCountry : abroad[dice() % abroad.size()];
        // Final stars spread from a few to half as many again as a finished game's, most of them low.
        double final = 3 + std::pow(unit(dice), 1.7) * (finishedGameStars * 1.5 - 3);
        // The start lies at most four fifths of the way from 1 to the final stars, so each bot has
        // room to grow. If both draws are 0.5, the final value is about 61.2 and the start 1 + 0.5
        // * 60.2 * 0.8, about 25.1, stored as 61 and 25.
        double start = 1 + unit(dice) * (final - 1) * 0.8;
        // From 0.2 to 4 stars a day, drawn apart from the final stars, so some bots finish within
        // days and others take months.
        double perDay = 0.2 + unit(dice) * 3.8;
        // The start is set up to 30 days back, so the bots have already grown by different amounts
        // when a board is first shown.
        transaction
            .Prepare("INSERT INTO bots (public_id, name, country, start_stars, final_stars, stars_per_day, start_ms) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, Hex(RandomBytes(8)))
            .Bind(2, name)
            .Bind(3, country)
            .Bind(4, std::floor(start))
            .Bind(5, std::floor(final))
            .Bind(6, perDay)
            .Bind(7, nowMs - static_cast<std::int64_t>(unit(dice) * 30 * dayMs))
            .Run();
    }
}

std::vector<Bot> LoadBots(Transaction& transaction)
{
    // The columns are read by position into the fields of Bot, so this list, the reads below and
    // the order of the fields must change together.
    Statement read = transaction.Prepare(
        "SELECT public_id, name, country, start_stars, final_stars, stars_per_day, start_ms FROM bots ORDER BY id");
    std::vector<Bot> bots;
    while (read.Step())
    {
        bots.push_back(Bot{read.Text(0), read.OptionalText(1), read.Text(2), read.Double(3), read.Double(4),
                           read.Double(5), read.Int(6)});
    }
    return bots;
}

// Worked out from the seeded values and the time alone: nothing is written, and the same moment
// gives the same row.
BotRow Bot::At(std::int64_t nowMs) const
{
    BotRow row;
    // A moment before the start counts as no days, so a bot never falls below its starting stars.
    double days = std::max<double>(0, static_cast<double>(nowMs - startMs) / dayMs);
    // Only whole stars show. From 10 stars at 2.5 a day, three days give 17.5, shown as 17.
    row.stars = std::floor(std::min(finalStars, startStars + starsPerDay * days));
    row.level = LevelForStars(row.stars);
    // A bot reached its stars when its last whole star came.
    double grown = row.stars - startStars;
    // In that example the 17th star came after 7 / 2.5 = 2.8 days, and that is the time given.
    // Once the final stars are reached the time stands still. A bot that does not grow keeps its
    // start time, which also avoids dividing by zero.
    row.timeMs = startMs + (starsPerDay > 0 ? static_cast<std::int64_t>(grown / starsPerDay * dayMs) : 0);
    return row;
}

} // namespace Services
