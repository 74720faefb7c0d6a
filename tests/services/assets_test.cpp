/*
 * Checks the routes that keep players' saves and log archives: who may reach which save, how many
 * are kept and what is refused. A test registers an account, proves a social id for it with
 * SignIn, stores a save with Upload and looks it up with Find. That order matters, since naming an
 * id that was not proven for the account is answered with 403. The log tests send archives to a
 * route of their own, without a token, and then look at the files in the store folder.
 */
#include "tests/services/services_test.h"

#include <algorithm>
#include <filesystem>
#include <openssl/evp.h>
#include <vector>

using Testing::Escape;
using Testing::Reply;

namespace
{

constexpr const char* ann = "6d1f3a52-0c1e-4c55-9e57-1b7e3a0c9f11";
constexpr const char* bob = "0b8c2e44-71d2-4f0e-a6a9-5c3d2e1f0a77";

// Gives the digest as lowercase hexadecimal, the form a record's hash has. Each byte gives its
// high four bits and then its low four, so 0x2f becomes "2f".
std::string Md5(const std::string& bytes)
{
    // The buffer has room for the largest digest OpenSSL makes; EVP_Digest then sets the size to
    // the 16 bytes MD5 fills.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i)
    {
        static constexpr char digits[] = "0123456789abcdef";
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

/// The smallest archive: an empty ZIP's end record, and a tail that tells uploads apart.
std::string Archive(const std::string& tail)
{
    // Four signature bytes and 18 zeros make up the 22 bytes of an end record that lists no
    // entries. The tail follows the record, so it changes the bytes and their digest but not the
    // record.
    return std::string("PK\x05\x06", 4) + std::string(18, '\0') + tail;
}

class AssetsTest : public Testing::ServicesTest
{
protected:
    // Sends a save the way the route expects it: the token travels in the address as auth and not
    // as a bearer, and the file name holds a tag before the account. The default gives
    // "mg.google." followed by the account and ".zip", and an empty tag leaves two dots in a row.
    Reply Upload(const std::string& token, const std::string& account, const nlohmann::json& metadata,
                 const std::string& bytes, const std::string& tag = "google")
    {
        std::string target = "/prod/asset?f=" + Escape("mg." + tag + "." + account + ".zip") +
                             "&m=" + Escape(EncodeMetadata(metadata)) + "&v=1.1.0&auth=" + Escape(token);
        return Send("PUT", target, bytes, {}, "application/octet-stream");
    }

    // Searches under the account's name without a tag, so a save is found whichever tag it was
    // uploaded with. The limit is the most records wanted, and the default of 1 asks for the
    // newest alone.
    Reply Find(const std::string& token, const std::string& account, const nlohmann::json& metadata, int limit = 1)
    {
        return Get("/prod/asset?id=" + Escape("mg." + account + ".zip") + "&m=" + Escape(EncodeMetadata(metadata)) +
                       "&l=" + std::to_string(limit),
                   token);
    }

    /// Signs the backend account of `token` in to a local account, which proves its id for that account.
    std::string SignIn(const std::string& token, const std::string& route, const std::string& name,
                       const std::string& password)
    {
        Reply reply = Post(route, {{"name", name}, {"password", password}}, token);
        // A fatal assertion cannot be used in a function that returns a value, so a failed sign-in
        // is reported here and the test goes on. A reply without the field gives an empty id.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json.value("user_id", "");
    }

    // The social id stands beside the asset object and not inside it: the pair of key and id is
    // what a search matches, while the asset object comes back as the record's meta.
    static nlohmann::json Progress(int level, const char* socialKey, const std::string& socialId)
    {
        return {{"asset", {{"level", level}, {"diamonds", 12}, {"gold", 340}}}, {socialKey, socialId}};
    }
};

TEST_F(AssetsTest, AnotherDeviceOfTheSameSignInFindsTheCopy)
{
    // Kim plays on two devices, each with a backend account of its own, and signs both in to one local account.
    std::string annToken = Register(ann);
    std::string bobToken = Register(bob);
    // The name kim has a password of its own on each route, so these are two separate sign-ins
    // that both belong to ann's account.
    std::string googleId = SignIn(annToken, "/google/login", "kim", "kim's secret");
    std::string facebookId = SignIn(annToken, "/social/login", "kim", "kim's other secret");
    std::string bytes = Archive("kim's progress");
    nlohmann::json upload = Progress(7, "google_id", googleId);
    // The save carries both ids while the search below names only one: a single matching pair is
    // enough to find it.
    upload["facebook_id"] = facebookId;
    ASSERT_EQ(Upload(annToken, ann, upload, bytes, "_dev").status, 200);

    // The same name and password give the same id on the second device. This sign-in also proves
    // the id for bob's account, without which the search would get 403.
    ASSERT_EQ(SignIn(bobToken, "/google/login", "kim", "kim's secret"), googleId);
    Reply found = Find(bobToken, bob, {{"google_id", googleId}});
    ASSERT_EQ(found.status, 200) << found.body;
    ASSERT_EQ(found.json["items"].size(), 1u);
    const nlohmann::json& record = found.json["items"][0];
    EXPECT_EQ(record["ver"], "1.1.0");
    EXPECT_EQ(record["hash"], Md5(bytes));
    EXPECT_EQ(record["meta"], upload["asset"]);
    EXPECT_GT(record["time"].get<std::int64_t>(), 0);

    // The address needs no token.
    std::string url = record["getUrl"];
    ASSERT_TRUE(url.starts_with(services.BaseUrl() + "/prod/asset/blob/"));
    // The record holds a full address and Get takes a path, so the base is cut off first.
    Reply blob = Get(url.substr(services.BaseUrl().size()));
    EXPECT_EQ(blob.status, 200);
    EXPECT_EQ(blob.body, bytes);
    // This has to follow the blob request directly, because the last journal entry belongs to the
    // latest request.
    EXPECT_EQ(services.Journal().back().status, 200) << "the journal shows the status that went over the wire";
    EXPECT_EQ(Get("/prod/asset/blob/" + std::string(32, '0')).status, 404);

    std::string leeId = SignIn(bobToken, "/google/login", "lee", "lee's secret");
    EXPECT_TRUE(Find(bobToken, bob, {{"google_id", leeId}})["items"].empty()) << "another id finds nothing of kim's";
}

// Knowing an id is not enough to use it. The services tie a pair of key and id to the backend
// account whose token came with the sign-in, so searches and uploads that name kim's id under
// mallory's account are refused.
TEST_F(AssetsTest, NoPlayerReachesAnotherPlayersSaves)
{
    std::string kimToken = Register(ann);
    std::string malloryToken = Register(bob);
    std::string kimId = SignIn(kimToken, "/google/login", "kim", "kim's secret");
    ASSERT_EQ(Upload(kimToken, ann, Progress(30, "google_id", kimId), Archive("kim's")).status, 200);

    // Kim's id is no secret: anyone may sign in without a backend token, or try kim's name with a wrong password.
    ASSERT_EQ(Post("/google/login", {{"name", "kim"}, {"password", "kim's secret"}}).json["user_id"], kimId);
    EXPECT_EQ(Post("/google/login", {{"name", "kim"}, {"password", "a guess"}}, malloryToken).status, 403);
    // A sign-in without a token is let through, but one with a bad token fails even though the
    // name and the password are right.
    EXPECT_EQ(Post("/google/login", {{"name", "kim"}, {"password", "kim's secret"}}, "not a token").status, 401);

    // None of that proved the id for mallory's account.
    EXPECT_EQ(Find(malloryToken, bob, {{"google_id", kimId}}).status, 403);
    EXPECT_EQ(Find(malloryToken, bob, {{"facebook_id", "x"}, {"google_id", kimId}}).status, 403);
    EXPECT_EQ(Upload(malloryToken, bob, Progress(1, "google_id", kimId), Archive("planted")).status, 403);
    EXPECT_EQ(Upload(malloryToken, bob, Progress(1, "siwa_id", kimId), Archive("planted")).status, 403)
        << "a pair is its key and its value";
    std::string malloryId = SignIn(malloryToken, "/google/login", "mallory", "mallory's secret");
    EXPECT_TRUE(Find(malloryToken, bob, {{"google_id", malloryId}})["items"].empty());

    // The limit of 10 leaves room for more than kim's own record. With the default of 1, a planted
    // save could stay hidden behind the newest.
    nlohmann::json kims = Find(kimToken, ann, {{"google_id", kimId}}, 10)["items"];
    ASSERT_EQ(kims.size(), 1u) << "nothing was planted beside kim's save";
    EXPECT_EQ(kims[0]["meta"]["level"], 30);
}

TEST_F(AssetsTest, EachAccountKeepsItsNewestFive)
{
    std::string token = Register(ann);
    std::string id = SignIn(token, "/google/login", "ann", "ann's secret");
    for (int level = 1; level <= 7; ++level)
    {
        ASSERT_EQ(Upload(token, ann, Progress(level, "google_id", id), Archive(std::to_string(level))).status, 200);
        // Puts a second between uploads, so each has a time of its own.
        services.MoveClock(std::chrono::seconds(1));
    }
    // Asking for 10 shows that the five come from what is kept and not from the limit of the
    // search.
    nlohmann::json items = Find(token, ann, {{"google_id", id}}, 10)["items"];
    ASSERT_EQ(items.size(), 5u);
    // Records come newest first: after uploads 1 to 7, item 0 is level 7 and item 4 is level 3,
    // while 1 and 2 are gone.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(items[i]["meta"]["level"], 7 - i);
    }
    EXPECT_EQ(Find(token, ann, {{"google_id", id}})["items"].size(), 1u);
}

// The order of upload decides which save is newest, not the clock. By the clock the sixth upload
// is almost an hour older than the others, so sorting by time would put it last and drop it.
// Instead it leads, level 1 goes, and levels 6 to 2 remain.
TEST_F(AssetsTest, TheNewestIsTheLastUploadedEvenAfterTheClockWentBack)
{
    std::string token = Register(ann);
    std::string id = SignIn(token, "/google/login", "ann", "ann's secret");
    for (int level = 1; level <= 5; ++level)
    {
        ASSERT_EQ(Upload(token, ann, Progress(level, "google_id", id), Archive(std::to_string(level))).status, 200);
        services.MoveClock(std::chrono::seconds(1));
    }
    // The clock is set an hour back, as a machine's clock may be: the progress uploaded next is still the newest.
    services.MoveClock(-std::chrono::hours(1));
    ASSERT_EQ(Upload(token, ann, Progress(6, "google_id", id), Archive("6")).status, 200);
    nlohmann::json newest = Find(token, ann, {{"google_id", id}})["items"];
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]["meta"]["level"], 6);
    nlohmann::json kept = Find(token, ann, {{"google_id", id}}, 10)["items"];
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0]["meta"]["level"], 6);
    EXPECT_EQ(kept[4]["meta"]["level"], 2) << "the oldest upload went";
}

TEST_F(AssetsTest, RejectsOtherAccountsNamesBadMetadataAndBodies)
{
    std::string annToken = Register(ann);
    // Bob's account exists, so the 403 for his name below is not due to an unknown account.
    Register(bob);
    std::string id = SignIn(annToken, "/google/login", "ann", "ann's secret");
    nlohmann::json metadata = Progress(1, "google_id", id);
    std::string bytes = Archive("x");
    EXPECT_EQ(Upload(annToken, bob, metadata, bytes).status, 403);
    EXPECT_EQ(Find(annToken, bob, {{"google_id", id}}).status, 403);
    EXPECT_EQ(Upload(annToken, ann, metadata, "not a zip").status, 400);
    // The tag ends at the next dot, so for "bad.tag" the account is read as "tag." followed by
    // ann's name, which is not the token's account.
    EXPECT_EQ(Upload(annToken, ann, metadata, bytes, "bad.tag").status, 403) << "the account after the tag differs";
    // An empty tag makes the name itself malformed, which gives 400 before any question of whose
    // account it is.
    EXPECT_EQ(Upload(annToken, ann, metadata, bytes, "").status, 400);
    // The tail is 16 MiB and the record adds 22 bytes, 16 777 238 in all, which is over the size a
    // save may have.
    EXPECT_EQ(Upload(annToken, ann, metadata, Archive(std::string(16 * 1024 * 1024, 'z'))).status, 413);
    EXPECT_EQ(Upload("", ann, metadata, bytes).status, 401);

    std::string name = Escape(std::string("mg.google.") + ann + ".zip");
    // The first value is a broken percent escape, and the second decodes well but holds an array
    // where an object is needed. Both go into the address as they stand, since they are already in
    // their escaped form.
    for (const std::string& m : {std::string("%%%"), Escape(EncodeMetadata(nlohmann::json::array({1})))})
    {
        Reply reply = Send("PUT", "/prod/asset?f=" + name + "&m=" + m + "&v=1.1.0&auth=" + annToken, bytes, {},
                           "application/octet-stream");
        EXPECT_EQ(reply.status, 400) << m;
    }
    // A limit of zero is refused as a bad request instead of giving an empty list.
    Reply limit = Get("/prod/asset?id=" + Escape(std::string("mg.") + ann + ".zip") +
                          "&m=" + Escape(EncodeMetadata({{"google_id", id}})) + "&l=0",
                      annToken);
    EXPECT_EQ(limit.status, 400);
    EXPECT_TRUE(Find(annToken, ann, {{"google_id", id}})["items"].empty()) << "nothing was kept";
}

TEST_F(AssetsTest, KeepsLogArchivesWithinTheirLimit)
{
    std::string name = "mg.google.P.20260601-120000.logs";
    // The logs route accepts a body that merely begins with "PK", so these 1002 bytes pass
    // although they are no real archive.
    std::string bytes = "PK" + std::string(1000, 'l');
    EXPECT_EQ(Send("PUT", "/prod/logs?f=" + name, bytes, {}, "application/zip").status, 200);
    // The services add ".zip" to the name that was sent.
    std::filesystem::path file = services.StoreFolder() / "logs" / (name + ".zip");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // This is one byte more than 20 MiB. The body does not begin with "PK" either, but the answer
    // is about its size.
    EXPECT_EQ(Send("PUT", "/prod/logs?f=mg.big", std::string(20 * 1024 * 1024 + 1, 'b'), {}, "application/zip").status,
              413);
    // Once decoded, these names step out of the folder, hold a slash, lack the "mg." start, are
    // empty or hold a zero byte.
    for (const char* bad : {"mg..%2F..%2Fescape", "mg.a%2Fb", "other.name", "", "mg.x%00y"})
    {
        EXPECT_EQ(Send("PUT", std::string("/prod/logs?f=") + bad, bytes, {}, "application/zip").status, 400) << bad;
    }
    EXPECT_EQ(Send("PUT", "/prod/logs?f=mg.empty", "", {}, "application/zip").status, 400);
    std::size_t archives = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(services.StoreFolder() / "logs"))
    {
        ++archives;
    }
    // The refused uploads left no file behind, not even a partial one.
    EXPECT_EQ(archives, 1u);

    // The same bytes again are a retry and replace their copy; other bytes under that name, the later parts of the same
    // session, are kept beside the earlier ones, and their own retry replaces them in turn.
    const std::filesystem::path later = services.StoreFolder() / "logs" / (name + ".2.zip");
    // The first body repeats the 1002 bytes already stored and replaces them. The second, 502
    // bytes long, is new and becomes the ".2" file. The third repeats the second and replaces it,
    // so no ".3" file appears.
    for (const std::string& sent : {bytes, "PK" + std::string(500, 'm'), "PK" + std::string(500, 'm')})
    {
        EXPECT_EQ(Send("PUT", "/prod/logs?f=" + name, sent, {}, "application/zip").status, 200);
    }
    EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
    EXPECT_EQ(std::filesystem::file_size(later), 502u);
    EXPECT_FALSE(std::filesystem::exists(services.StoreFolder() / "logs" / (name + ".3.zip")));
}

/// A store whose log archives may take 10 000 bytes in all.
class SmallLogsTest : public Testing::ServicesTest
{
protected:
    SmallLogsTest() : ServicesTest(Services::Options{.country = "DE", .logsLimit = 10000}) {}

    std::vector<std::string> Kept() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(services.StoreFolder() / "logs"))
        {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SmallLogsTest, TheOldestArchivesGoToKeepTheTotalWithinTheLimit)
{
    // The size covers the whole body, the two bytes of "PK" included, so it has to be at least 2.
    const auto put = [this](const std::string& name, std::size_t size) {
        return Send("PUT", "/prod/logs?f=" + name, "PK" + std::string(size - 2, 'l'), {}, "application/zip").status;
    };
    for (const char* name : {"mg.1", "mg.2", "mg.3"})
    {
        ASSERT_EQ(put(name, 3000), 200) << name;
    }
    // The same archive again replaces its copy, which does not count against the limit.
    ASSERT_EQ(put("mg.3", 3000), 200);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"mg.1.zip", "mg.2.zip", "mg.3.zip"}));

    // Three archives take 9000 bytes and a fourth would make 12 000, so mg.1 goes and the total is
    // 9000 again.
    ASSERT_EQ(put("mg.4", 3000), 200);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"mg.2.zip", "mg.3.zip", "mg.4.zip"})) << "the oldest went";
    // With 6500 more the total would be 15 500. Dropping mg.2 leaves 12 500, still too much, and
    // dropping mg.3 leaves 9500, so mg.4 can stay.
    ASSERT_EQ(put("mg.5", 6500), 200);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"mg.4.zip", "mg.5.zip"}));
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(services.StoreFolder() / "logs"))
    {
        total += entry.file_size();
    }
    EXPECT_EQ(total, 9500u);
}

} // namespace
