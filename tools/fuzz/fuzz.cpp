// libFuzzer targets for every format that we parse ourselves. tools/fuzz/run starts them.

#include "engine/actions/params_serializer.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/core/paths.h"
#include "engine/diagnostics/reports/report.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/theora_video.h"
#include "engine/online/auth_models.h"
#include "engine/online/base64.h"
#include "engine/online/leaderboard_models.h"
#include "engine/persistence/locale/locale_file_reader.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/catalogue/resource_files_info.h"
#include "engine/resources/graphics/layout_data_manager.h"
#include "engine/resources/graphics/sprite_list.h"
#include "engine/resources/textures/image_readers.h"
#include "engine/resources/textures/pvr_reader.h"
#include "engine/resources/zip/zip_pack.h"
#include "engine/store/payment_types.h"
#include "engine/store/validation/validation_types.h"
#include "engine/tournaments/game_on_manager.h"
#include "engine/tournaments/game_on_models.h"
#include "engine/tournaments/match.h"
#include "engine/updater/download/downloader.h"
#include "game/data/game_remote_config.h"
#include "game/economy/bank_manager.h"
#include "game/economy/payments/game_transactions_repository.h"
#include "game/economy/reward.h"
#include "game/events/tournaments/game_event_tournament.h"
#include "game/online/cloud_database.h"
#include "game/screens/cloud/cloud_helper.h"
#include "game/screens/leaderboard/stars_leaderboard_item.h"
#include "game/screens/rate_us_controller.h"
#include "game/store/deeplink.h"
#include "game/store/gift.h"
#include "platform/core/console.h"
#include "platform/graphics/texture.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/template.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/services/remote_config_source.h"
#include "platform/services/test_store.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/video/theora_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <unistd.h>

namespace
{

using namespace Game;
using namespace OrvelEngine::ResourceSystem;

std::span<const std::uint8_t> BytesOf(std::string_view input)
{
    return {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()};
}

void Catalogue(std::string_view input)
{
    if (const auto catalogue = ResourceFilesInfoUtils::DeserializeResourceFilesInfoFromJsonString(input))
    {
        (*catalogue)->FileInfoListByGroup();
        (*catalogue)->GroupsByCategory();
    }
}

void SpriteLists(std::string_view input)
{
    constexpr int Side = 64;
    static const auto atlas = TextureReaders::AbstractReader::CreateTextureFromTextureData(
        {Side, Side, TextureFormat::Rgba32, std::vector<std::uint8_t>(Side * Side * 4)});
    GraphResourceHelper::ParseSpriteListString(input, *atlas);
    LayoutDataManager::GetLayoutDataFromStrings("group", Strings::SplitLines(input), 2);
    if (const auto borders = BordersData::DeserializeFromJsonString(input))
    {
        borders->GetBordersDataForPpu(2);
    }
}

void StringsFile(std::string_view input)
{
    // Both files have the same text, which makes cycles easy to find.
    const LocaleTextSource source = [input](const std::string& path) {
        return path == "main.txt" || path == "more.txt" ? std::optional(std::string(input)) : std::nullopt;
    };
    StringTable table;
    LocaleFileReader(source, table, false).Read("main");
}

void Pvr(std::string_view input)
{
    TextureReaders::PvrReader().LoadTexture(BytesOf(input));
}

void Jng(std::string_view input)
{
    TextureReaders::JngReader().LoadTexture(BytesOf(input));
}

void Bundle(std::string_view input)
{
    if (const auto pack = ZipPack::OpenFromMemory("bundle", {input.begin(), input.end()}))
    {
        for (const std::string& name : pack->EntriesNames())
        {
            pack->TryGetEntryStrings(name);
            pack->OpenFromUncompressedZipPack(name);
            Template::Parse(name, pack->TryGetEntryString(name).value_or(""));
        }
    }
}

void RewardJson(std::string_view input)
{
    if (const auto reward = FromJsonText<Game::Types::Reward>(input))
    {
        ToJsonText(*reward);
    }
}

void ActionParameters(std::string_view input)
{
    if (const auto parameters = Actions::ParamsSerializer::Deserialize(input))
    {
        Actions::ParamsSerializer::Serialize(*parameters);
    }
}

void Formatter(std::string_view input)
{
    TryFormat(input, -42, 1234.5678, 0.1f, "text", true, DateTime(2026, 6, 1), TimeSpan::FromSeconds(90061));
}

void SubtitleFile(std::string_view input)
{
    if (const auto records = OrvelEngine::Video::ParseSubtitles(ResourceHelper::SplitTextToLines(input)))
    {
        for (const auto& record : *records)
        {
            OrvelEngine::Video::SubtitleTextAt(*records, record.TimeBegin());
        }
    }
}

/// Stops the run as a finding: the input gave a plainly wrong result rather than a crash.
void Require(bool condition, std::string_view what)
{
    if (!condition)
    {
        std::cerr << "wrong result: " << what << "\n";
        std::abort();
    }
}

/// Reads an answer into a model as the REST clients do, then writes it and reads that back, which must give the
/// same text: what the game stores or shows of an answer is the model, not the text.
template <class T>
void Answer(const Json& json)
{
    T model;
    if (!json.is_null() && FillFromJson(json, model))
    {
        const std::string written = ToJsonText(model);
        T again;
        Require(static_cast<bool>(FillFromJsonText(written, again)), "a written model does not read back");
        Require(ToJsonText(again) == written, "a written model reads back as another");
    }
}

template <class T>
void Answer(const Result<Json>& json)
{
    if (json)
    {
        Answer<T>(*json);
    }
}

/// Every answer of the game's backend: the account, the purchase check, the leaderboards, the cloud save's listing,
/// and the error body that any of them may carry.
void Backend(std::string_view input)
{
    namespace Auth = OrvelEngine::Services::Auth::Models;
    namespace Board = OrvelEngine::Services::Leaderboard::Models;
    const std::string logged = OrvelEngine::Net::AnswerForLog(input);
    Require(logged.size() <= 4 * OrvelEngine::Net::LoggedAnswerBytes + 32, "a log line holds a short prefix");
    Require(std::ranges::none_of(logged, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }),
            "a log line holds no raw control byte");
    const Result<Json> json = ParseJson(input);
    Answer<Auth::UserTokenResponse>(json);
    Answer<Auth::PurchaseMakeResponse>(json);
    Answer<Auth::ErrorModel>(json);
    Answer<Board::RegistrationResponse>(json);
    Answer<Board::PlayerInfoResponse>(json);
    Answer<Game::Cloud::Models::GetProgressResponse>(json);
    Board::GetLeadboardResponse board;
    if (json && !json->is_null() && FillFromJson(*json, board))
    {
        for (const Board::LeaderboardRecord& record : board.Items.value_or(std::vector<Board::LeaderboardRecord>()))
        {
            Game::UI::StarsLeadboard::StarsLeaderboardItem::LevelFromAttributes(record.Attributes);
        }
    }
    Answer<Board::GetLeadboardResponse>(json);
    Auth::PurchaseMakeResponse verdict;
    if (json && !json->is_null() && FillFromJson(*json, verdict))
    {
        OrvelEngine::PaymentSystem::Validation::ParseValidationResult(verdict.Status);
    }
}

/// The remote configuration's answer, each value read as every kind a key may have, and the values that hold JSON.
void RemoteConfig(std::string_view input)
{
    using Kind = OrvelEngine::DbValue::Kind;
    const auto values = HttpRemoteConfigSource::ParseValues(input);
    if (!values)
    {
        return;
    }
    for (const auto& [key, text] : *values)
    {
        for (const Kind kind : {Kind::Boolean, Kind::Int32, Kind::Int64, Kind::Double, Kind::String})
        {
            const OrvelEngine::DbValue value = Game::GameRemoteConfig::Extract(text, kind);
            Require(value.IsNull() || value.GetKind() == kind, "a remote value of another kind");
        }
        (void)FromJsonText<Game::RemoteConfig::Models::RateUsRemoteConfig>(text);
    }
}

/// Every answer of the tournament service, the match records made from them, and the client's stored record.
void Tournaments(std::string_view input)
{
    namespace GameOn = OrvelEngine::GameOn;
    namespace Models = GameOn::Models;
    const Result<Json> json = ParseJson(input);
    Answer<Models::ErrorModel>(json);
    Answer<Models::RegisterPlayerResponse>(json);
    Answer<Models::AuthPlayerResponse>(json);
    Answer<Models::GetTournamentListResponse>(json);
    Answer<Models::EnterTournamentResponse>(json);
    Answer<Models::GetMatchListResponse>(json);
    Answer<Models::GetMatchDetailsResponse>(json);
    Answer<Models::EnterMatchResponse>(json);
    Answer<Models::SubmitScoreResponse>(json);
    Answer<Models::GetMatchLeaderboardResponse>(json);
    Answer<Models::ClaimPrizeListResponse>(json);
    Answer<Models::GetPrizeDetailsResponse>(json);
    Answer<GameOn::Tournaments::Match>(json);
    Answer<GameOn::GameOnManager::GameOnProperties>(json);
    if (!json || json->is_null())
    {
        return;
    }
    Models::GetTournamentListResponse list;
    if (FillFromJson(*json, list) && list.tournaments)
    {
        for (const Models::Tournament& tournament : *list.tournaments)
        {
            GameOn::Tournaments::Tournament("t", tournament).Prizes();
        }
    }
    GameOn::Tournaments::Match match;
    Models::GetMatchDetailsResponse details;
    if (FillFromJson(*json, match) && FillFromJson(*json, details))
    {
        match.Update(details);
        match.MergeScores();
        match.SetRank(details.attemptsRemaining);
    }
    // A match's metadata carries the waypoints of the merge tournament, as Base64 of a list of steps.
    Game::GameEvents::TournamentWaypoints waypoints;
    const Game::GameEvents::PlaysTournamentMetadataParser waypointsParser;
    waypointsParser.TryParse(std::string(input), waypoints);
    waypointsParser.TryParse(OrvelEngine::Services::Base64Encode(input), waypoints);
    if (json->is_array())
    {
        for (const Json& step : *json)
        {
            Answer<Game::GameEvents::PlaysTournamentMetadataParser::MetadataPlay>(step);
        }
    }
    Models::GetMatchLeaderboardResponse answer;
    if (FillFromJson(*json, answer))
    {
        GameOn::Tournaments::Leaderboard board(answer, [] { return std::string("me"); });
        board.PostScore(1000, false);
        board.PostScore(std::numeric_limits<std::int32_t>::max(), true);
        board.Items();
    }
}

/// The content server's answers: the version file as the update check reads its first line, and the length that a
/// refused range names.
void Content(std::string_view input)
{
    const std::string_view line = input.substr(0, input.find_first_of("\r\n"));
    const std::string version(Strings::Trim(line));
    const int order = OrvelEngine::Utils::CompareVersions("1.2.3", version);
    Require(order == -OrvelEngine::Utils::CompareVersions(version, "1.2.3") || order == 0, "versions order both ways");
    OrvelEngine::UpdateSystem::Downloader::UnsatisfiedRangeLength(input);
}

/// The report service's answer to a request for an upload address.
void ReportAnswer(std::string_view input)
{
    using OrvelEngine::Analytics::Reporting::ReportUtils;
    static const ReportUtils reports("", "", "", nullptr);
    const std::string asked = "http://127.0.0.1:8080/reports/new";
    if (const auto address = reports.UploadAddress(std::string(input), asked))
    {
        const std::string lower = Strings::ToLower(*address);
        const std::string_view origin = "http://127.0.0.1:8080";
        const bool back =
            lower.starts_with(origin) && (lower.size() == origin.size() ||
                                          std::string_view("/?#").find(lower[origin.size()]) != std::string_view::npos);
        Require(lower.starts_with("https://") || back, "a report goes elsewhere without TLS");
    }
}

/// The game's links, as opened from outside, with the gifts and rewards that they carry.
void Links(std::string_view input)
{
    using Game::Marketing::Deeplink;
    // The same text once more as a link maker scrambles it, so that the scrambled form reaches the grammar too.
    std::string scrambled(input);
    Deeplink::Scramble(scrambled, Settings::GetInt(Deeplink::MaskSetting) & 0xFF);
    (void)Deeplink("c_" + OrvelEngine::Services::Base64Encode(scrambled));
    const Deeplink link(input);
    if (!link.IsValid() || !link.Data())
    {
        return;
    }
    link.GetData({"dt", "lt", "uuid", "dev"});
    if (link.Type() == Deeplink::DeeplinkType::Reward)
    {
        Game::Types::Reward(*link.Data(), "iam").IsEmpty();
    }
    if (link.Type() == Deeplink::DeeplinkType::Gift)
    {
        // The steps of a gift's making, short of the database that tells whether it was received before.
        Game::Marketing::Gift gift;
        const auto& parameters = *link.Data();
        const auto at = parameters.find("dt");
        if (at == parameters.end() || !gift.SetIdAndDateTime(at->second))
        {
            return;
        }
        if (const auto life = parameters.find("lt"); life != parameters.end() && !gift.SetExpirationTime(life->second))
        {
            return;
        }
        if (const auto player = parameters.find("uuid"); player != parameters.end())
        {
            gift.SetUuid(player->second);
        }
        gift.SetRewards(link.GetData({"dt", "lt", "uuid", "dev"}));
        gift.ToString();
    }
}

/// A shop with no packs, for the transaction records, which only hold on to it.
struct NoShop final : Game::Bank::IBankManager
{
    bool OpenShop(Game::CurrencyType, bool, Callback<void()>) override { return false; }
    bool OpenShop(Game::Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }
};

/// The purchase files that a start reads back (the game's transactions, the validation queue, the test store's
/// purchases), and receipts on their way to the check.
void Payments(std::string_view input)
{
    using namespace OrvelEngine::PaymentSystem;
    const std::filesystem::path data = Folders::Data();
    const std::string text(input);

    (void)Files::Write(data / TransactionsRepositoryAbstract::Filename, text);
    NoShop shop;
    Game::PaymentSystem::GameTransactionsRepository repository(shop);
    for (const auto& transaction : repository.Transactions())
    {
        const auto& own = dynamic_cast<const Game::PaymentSystem::GamePaymentTransaction&>(*transaction);
        const Json stored = own.ToJson();
        const auto again = Game::PaymentSystem::GamePaymentTransaction::FromJson(stored);
        Require(again && again->ToJson() == stored, "a stored transaction reads back as another");
    }

    if (auto queue = FromJsonText<std::vector<Validation::ValidationRequestModel>>(input))
    {
        for (const auto& request : *queue)
        {
            request.Receipt();
        }
        const std::string written = ToJsonText(*queue);
        const auto again = FromJsonText<std::vector<Validation::ValidationRequestModel>>(written);
        Require(again && ToJsonText(*again) == written, "a stored validation reads back as another");
    }

    if (const Result<Json> receipt = ParseJson(input))
    {
        PaymentResult result(PaymentState::Success);
        result.SetReceipt(*receipt);
        result.ToString();
        Validation::ValidationRequestModel(result).Receipt();
    }

    const std::filesystem::path store = data / "store";
    (void)Files::CreateFolder(store);
    (void)Files::Write(store / Platform::Billing::TestStore::PurchasesFile, text);
    std::make_shared<Platform::Billing::TestStore>(store, std::vector<Platform::Billing::TestStoreProduct>{});
    (void)Platform::Billing::ParseTestStoreListing(input);
}

/// The game's schema scripts, as the source tree holds them.
Game::Helpers::CloudDatabase::SaveSchema SourceSchema()
{
    const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "../../content/schema";
    const auto scripts = [&folder](const char* profile) {
        std::vector<OrvelEngine::Database::Schema::SchemaScript> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder / profile))
        {
            Result<std::string> text = Files::ReadText(entry.path());
            found.push_back({entry.path().stem().string(), text ? std::optional(*std::move(text)) : std::nullopt});
        }
        return found;
    };
    return {scripts("db_schema_engine"), scripts("db_schema_game")};
}

/// A downloaded cloud save: the archive, the progress database in it, whose rows go into a database of the game's
/// own making, and that database bound to this player.
void CloudSave(std::string_view input)
{
    static const Game::Helpers::CloudDatabase::SaveSchema schema = SourceSchema();
    const std::filesystem::path download = Folders::Data() / "cloud" / "download.db";
    const std::filesystem::path target = Folders::Data() / "cloud" / "restored.db";
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        (void)Files::Remove(download.string() + suffix);
        (void)Files::Remove(target.string() + suffix);
    }
    if (Game::Helpers::CloudDatabase::Unzip(std::string(input), "data.db", download.string()) &&
        Game::Helpers::CloudDatabase::Rebuild(download.string(), target.string(), schema))
    {
        Game::Helpers::CloudDatabase::BindToPlayer(target.string(), "player");
    }
}

/// A model with a member of every kind that the mapper reads, for the mapper itself.
struct Every
{
    enum class Shade : std::int8_t
    {
        None,
        Red,
        Blue,
    };
    struct Point
    {
        float x = 0;
        float y = 0;
    };
    struct Inner
    {
        std::string name;
        std::optional<std::int64_t> count;
        std::vector<Inner> children;

        void MapJson(JsonMapper& json) { json.Member("name", name).Member("count", count).Member("kids", children); }
    };

    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int32_t number = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float single = 0;
    double real = 0;
    std::string text;
    DateTime when;
    TimeSpan span;
    Json any;
    Shade shade = Shade::None;
    Point point;
    std::optional<double> maybe;
    std::shared_ptr<Inner> shared;
    std::unique_ptr<Inner> owned;
    std::vector<Inner> list;
    std::set<std::string> names;
    std::map<int, std::string> byNumber;
    std::map<std::string, std::vector<double>> byName;

    void MapJson(JsonMapper& json)
    {
        json.Member("flag", flag)
            .Member("tiny", tiny)
            .Member("byte", byte)
            .Member("number", number)
            .Member("big", big)
            .Member("huge", huge)
            .Member("single", single)
            .Member("real", real)
            .Member("text", text)
            .Member("when", when)
            .Member("span", span)
            .Member("any", any)
            .Member("shade", shade)
            .Member("point", point)
            .Member("maybe", maybe)
            .Member("shared", shared)
            .Member("owned", owned)
            .Member("list", list)
            .Member("names", names)
            .Member("byNumber", byNumber)
            .Member("byName", byName);
    }
};

/// The JSON reader and the mapper: whatever a text fills in, written out and read back, stays as it was.
void JsonText(std::string_view input)
{
    const Result<Json> json = ParseJson(input);
    if (!json)
    {
        return;
    }
    const std::string dumped = DumpJson(*json);
    const Result<Json> reread = ParseJson(dumped);
    Require(reread && DumpJson(*reread) == dumped, "written JSON reads back as another");
    for (const JsonOptions options : {JsonOptions{}, JsonOptions{.omitDefaults = true, .resetMissing = true}})
    {
        Every model;
        if (!FillFromJson(*json, model, options))
        {
            continue;
        }
        const std::string written = ToJsonText(model, options);
        Every again;
        Require(static_cast<bool>(FillFromJsonText(written, again, options)), "a written model does not read back");
        Require(ToJsonText(again, options) == written, "a written model reads back as another");
    }
}

/// Gives every whole Ogg page its right checksum, as a crafted file would have, so that mutations reach the decoder.
void MendOggChecksums(std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t Header = 27;
    for (std::size_t page = 0; page + Header <= bytes.size();)
    {
        const std::size_t segments = bytes[page + 26];
        if (std::memcmp(&bytes[page], "OggS", 4) != 0 || page + Header + segments > bytes.size())
        {
            ++page;
            continue;
        }
        std::size_t end = page + Header + segments;
        for (std::size_t segment = 0; segment < segments; ++segment)
        {
            end += bytes[page + Header + segment];
        }
        if (end > bytes.size())
        {
            return;
        }
        std::fill_n(&bytes[page + 22], 4, 0);
        std::uint32_t crc = 0;
        for (std::size_t i = page; i < end; ++i)
        {
            crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
            for (int bit = 0; bit < 8; ++bit)
            {
                crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
            }
        }
        for (int i = 0; i < 4; ++i)
        {
            bytes[page + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        page = end;
    }
}

void VideoFile(std::string_view input)
{
    using namespace OrvelEngine::Plugins::Theora;
    // A copy of exactly the input's size, so that reading past it is caught.
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    MendOggChecksums(bytes);
    for (const RenderType type : {RenderType::XRGB, RenderType::HRGB, RenderType::VRGB})
    {
        TheoraVideo video;
        if (video.Play(bytes, type, type == RenderType::VRGB, type == RenderType::HRGB))
        {
            for (int frame = 0; frame < 8 && video.IsPlaying(); ++frame)
            {
                video.Update(0.25F, frame == 4 ? 100.0F : -1);
            }
        }
    }
}

/// A short video to start the corpus from, for "--video --seed".
std::string VideoSeed()
{
    Platform::TheoraEncoder encoder({.width = 24, .height = 16, .framesPerSecond = 8, .quality = 20});
    std::vector<std::uint8_t> pixels(24 * 16 * 4);
    for (int frame = 0; frame < 6; ++frame)
    {
        for (std::size_t i = 0; i < pixels.size(); ++i)
        {
            pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(frame) * 40);
        }
        encoder.AddFrame(pixels);
    }
    const auto file = encoder.Finish();
    return {file.begin(), file.end()};
}

using Target = void (*)(std::string_view);

constexpr std::pair<std::string_view, Target> Targets[] = {
    {"catalogue", Catalogue},
    {"sprites", SpriteLists},
    {"strings", StringsFile},
    {"pvr", Pvr},
    {"jng", Jng},
    {"bundle", Bundle},
    {"reward", RewardJson},
    {"actions", ActionParameters},
    {"format", Formatter},
    {"subtitles", SubtitleFile},
    {"video", VideoFile},
    {"backend", Backend},
    {"remoteconfig", RemoteConfig},
    {"tournaments", Tournaments},
    {"content", Content},
    {"reports", ReportAnswer},
    {"links", Links},
    {"payments", Payments},
    {"cloud", CloudSave},
    {"json", JsonText},
};

Target chosen = nullptr;

} // namespace

/// libFuzzer leaves flags with two dashes alone, so "--jng" chooses a target.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (const std::string_view argument : std::span(*argv, static_cast<std::size_t>(*argc)))
    {
        for (const auto& [name, target] : Targets)
        {
            if (argument.starts_with("--") && argument.substr(2) == name)
            {
                chosen = target;
            }
        }
    }
    for (const std::string_view argument : std::span(*argv, static_cast<std::size_t>(*argc)))
    {
        if (chosen == &VideoFile && argument == "--seed")
        {
            std::cout << VideoSeed();
            std::exit(0);
        }
    }
    if (!chosen)
    {
        std::cerr << "usage: fuzz --TARGET [libFuzzer flags] [CORPUS]\n";
        std::exit(2);
    }

    Console::SetEcho(false);
    Console::SetStackCapture(LogType::Error, false);
    // The targets that read and write files do so in a folder of their own, which goes at the end.
    static const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orvel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Folders::SetData(data);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    });
    // Links that are scrambled or carry a check value are read only with these set.
    Settings::SetInt(Game::Marketing::Deeplink::MaskSetting, 0x5A);
    Settings::SetString(Game::Marketing::Deeplink::CheckSeedSetting, "12345");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    chosen({reinterpret_cast<const char*>(data), size});
    return 0;
}
