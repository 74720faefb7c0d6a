/*
 * Runs the services over a small published tree in a temporary folder and checks how they serve
 * it: whole files and ranges, the request log, faults armed on purpose, replaced catalogues and
 * signed addresses. The fixture writes the tree and starts the services, Get fetches a path below
 * the common prefix, and Arm sets a fault that coming requests use up. Each request after an Arm
 * therefore counts, and adding or moving one changes which request is spoiled. Log entries may
 * come after the reply, so the log is polled and not read once.
 */
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <thread>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view prefix = "/com.orvel.merge/prod/google";

// Neighbouring bytes differ and the sequence 5, 18, 31 and so on repeats only after 256 bytes, so
// a piece that is lost, altered or shifted by less than that shows in a comparison.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
    {
        text[i] = static_cast<char>(i * 13 + 5);
    }
    return text;
}

// Encodes as plain Base64 and then swaps the three characters that have a meaning in an address:
// "+" becomes "-", "=" becomes "_" and "/" becomes "~". The single letter "a" gives "YQ==" and so
// "YQ__".
std::string UrlSafeBase64(const std::string& bytes)
{
    // Each started group of three bytes takes four characters, so 4 bytes need 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    for (char& c : text)
    {
        c = c == '+' ? '-' : c == '=' ? '_' : c == '/' ? '~' : c;
    }
    return text;
}

/// Signs content addresses as the game does, with a key pair made for the test.
class TestSigner
{
public:
    TestSigner() : key(EVP_RSA_gen(2048))
    {
        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(pem, key);
        char* data = nullptr;
        const long length = BIO_get_mem_data(pem, &data);
        // The pointer leads into the BIO's own memory, so the text is copied before the BIO is
        // freed.
        publicKeyPem.assign(data, static_cast<std::size_t>(length));
        BIO_free(pem);
    }
    ~TestSigner() { EVP_PKEY_free(key); }

    // Gives the query that opens a resource until the expiry, in Unix seconds. The signature
    // covers the policy's plain text, and only afterwards are both encoded for the address, so the
    // checking side has to decode the policy before it verifies it.
    std::string Query(const std::string& resource, std::int64_t expirySeconds) const
    {
        const std::string policy =
            "{\"Statement\":[{\"Resource\":\"" + resource +
            "\",\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":" + std::to_string(expirySeconds) + "}}}]}";
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        std::size_t length = 0;
        EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key);
        // The first call has no buffer and only asks how long a signature can be. The second one
        // signs and sets the real length, to which the string is then cut.
        EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(policy.data()), policy.size());
        std::string signature(length, '\0');
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(policy.data()), policy.size());
        EVP_MD_CTX_free(context);
        signature.resize(length);
        return "Policy=" + UrlSafeBase64(policy) + "&Signature=" + UrlSafeBase64(signature) + "&Key-Pair-Id=" + id;
    }

    EVP_PKEY* key;
    std::string publicKeyPem;
    std::string id = "TESTPAIR";
};

class ContentTest : public testing::Test
{
protected:
    ContentTest()
    {
        // The prefix begins with a slash, and joining an absolute path would throw away the folder
        // before it, so the slash is cut off.
        const std::filesystem::path root = folder / "tree" / prefix.substr(1);
        // The version file names the folder of the published build, which is where the catalogue
        // is written below.
        Write(root / "1.1.0.version", "1.1.0.1\n");
        Write(root / "forced_version.txt", "1.1.0");
        Write(root / "1.1.0.1" / "__info.json", catalogue);
        Write(root / "res" / "pack_png@2x_0a1b.zip", pack);
        if (!services.Start())
        {
            // A fatal assertion cannot be used in a constructor, so an exception makes the test
            // fail before its body runs.
            throw std::runtime_error("The services did not start");
        }
    }
    ~ContentTest() override { services.Stop(); }

    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The result is empty when the transfer breaks off, so a test that expects a cut or a refusal
    // checks the result itself and does not read a status from it.
    httplib::Result Get(const std::string& path, httplib::Headers headers = {})
    {
        // Each call has a client of its own, which lets several threads call this at the same
        // time.
        httplib::Client http("127.0.0.1", services.Port());
        http.set_read_timeout(5);
        return http.Get(std::string(prefix) + path, headers);
    }

    // Reports a refused spec together with its error, and returns the outcome so that a test can
    // stop instead of sending requests without the fault.
    bool Arm(const std::string& spec)
    {
        std::string error;
        const bool armed = services.Switches().Arm(spec, &error);
        EXPECT_TRUE(armed) << spec << ": " << error;
        return armed;
    }

    using Log = std::vector<Services::ContentLogEntry>;

    /// The log, once `ready` holds for it: a request is logged when its last byte has gone, which may be a moment
    /// after the client has it, and on a busy machine a long one. The wait ends as soon as the log is ready.
    Log LogOnce(const std::function<bool(const Log&)>& ready) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Log log = services.ContentLog();
        // After 30 seconds the latest log is returned even if it is not ready, so callers have to
        // check it again.
        while (!ready(log) && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            log = services.ContentLog();
        }
        return log;
    }

    // Waits for at least this many entries; a caller that needs the exact number compares the size
    // itself.
    Log LogOf(std::size_t count) const
    {
        return LogOnce([count](const Log& log) { return log.size() >= count; });
    }

    // Gives the full address, as a policy has to name it, whereas Get takes only the path after
    // the prefix.
    std::string Address(const std::string& path) const { return services.BaseUrl() + std::string(prefix) + path; }

    const std::string catalogue = R"({"version":"1.1.0.1","groups":[]})";
    const std::string pack = Pattern(200'000);
    Testing::TempFolder folder;
    // Declared after the folder, because it is built from the folder's paths and has to be
    // destroyed before the folder is.
    Services::LocalServices services{Services::Options{folder / "store", 0, "DE", folder / "tree"}};
};

TEST_F(ContentTest, ServesThePublishedTreeWithRangesAndLogsEachRequest)
{
    EXPECT_EQ(Get("/1.1.0.version")->body, "1.1.0.1\n");
    EXPECT_EQ(Get("/1.2.0.version")->status, 404) << "nothing published for another version";
    EXPECT_EQ(Get("/forced_version.txt")->body, "1.1.0");
    EXPECT_EQ(Get("/1.1.0.1/__info.json?")->body, catalogue);
    EXPECT_EQ(Get("/1.1.0.1/__info.json?Policy=x&Signature=y&Key-Pair-Id=z")->body, catalogue)
        << "unsigned mode takes any policy";

    const auto whole = Get("/res/pack_png@2x_0a1b.zip");
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, pack);
    EXPECT_EQ(whole->get_header_value("Content-Length"), "200000");
    // From byte 150000 to the end is 50 000 bytes, the last of them numbered 199999. A range that
    // starts at 200000 begins one past the last byte, which gives 416 and the file's size.
    const auto part = Get("/res/pack_png@2x_0a1b.zip", {{"Range", "bytes=150000-"}});
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 150000-199999/200000");
    EXPECT_EQ(part->body, pack.substr(150'000));
    const auto past = Get("/res/pack_png@2x_0a1b.zip", {{"Range", "bytes=200000-"}});
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */200000");

    // Parent steps, encoded or plain, are answered just like files that do not exist.
    for (const std::string path : {"/res/..%2F1.1.0.version", "/res/missing.zip", "/../store/services.db", "/x/y/z"})
    {
        EXPECT_EQ(Get(path)->status, 404) << path;
    }

    // Five small files, three requests for the pack and four bad paths make 12, so requests
    // answered with 404 or 416 are logged too.
    const std::vector<Services::ContentLogEntry> log = LogOf(12);
    ASSERT_EQ(log.size(), 12U);
    // Gives the first entry that fits, or an empty one when none does, so that a missing entry
    // fails the comparison instead of reading past the end.
    const auto find = [&](const std::function<bool(const Services::ContentLogEntry&)>& test) {
        const auto found = std::find_if(log.begin(), log.end(), test);
        return found == log.end() ? Services::ContentLogEntry{} : *found;
    };
    // The log keeps the policy and the key's id but puts a star in place of the signature.
    EXPECT_EQ(find([](const auto& entry) { return !entry.query.empty(); }).query, "Policy=x&Signature=*&Key-Pair-Id=z");
    const Services::ContentLogEntry ranged = find([](const auto& entry) { return entry.status == 206; });
    EXPECT_EQ(ranged.path, std::string(prefix) + "/res/pack_png@2x_0a1b.zip");
    EXPECT_EQ(ranged.range, "bytes=150000-");
    EXPECT_EQ(ranged.bytes, 50'000);
    EXPECT_EQ(find([](const auto& entry) { return entry.status == 416; }).range, "bytes=200000-");
    // Two held at once, by a stall after their first bytes.
    ASSERT_TRUE(Arm("stall,after=1000,seconds=1,count=2"));
    std::thread other([this] { EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip")->body, pack); });
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip")->body, pack);
    other.join();
    // A request counts until its last byte has gone, a moment after its client has it, so a sequential one may
    // overlap the next.
    EXPECT_GE(services.MostContentTransfersInFlight(), 2);
}

// Each case arms one fault, sends a request that has to show it and then a second one that has to
// be whole, since a fault without a count is spent by a single request.
TEST_F(ContentTest, SwitchesSpoilTheNextRequestsOfTheirPrefix)
{
    struct Case
    {
        std::string spec;
        std::function<void(const httplib::Result&)> check;
    };
    const std::vector<Case> cases = {
        {"error,status=502,body=no,path=/com.orvel.merge/prod/google/res",
         [](const auto& result) { EXPECT_EQ(result->status, 502); }},
        {"cut,after=1000", [](const auto& result) { EXPECT_FALSE(result); }},
        {"flip,after=7",
         [this](const auto& result) {
             // The size is checked first because the next lines read byte 7 and everything from
             // byte 8 on.
             ASSERT_EQ(result->body.size(), pack.size());
             EXPECT_NE(result->body[7], pack[7]);
             EXPECT_EQ(result->body.substr(8), pack.substr(8));
         }},
        {"nolength",
         [this](const auto& result) {
             EXPECT_FALSE(result->has_header("Content-Length"));
             EXPECT_EQ(result->body, pack);
         }},
        {"gzip",
         [this](const auto& result) {
             EXPECT_EQ(result->get_header_value("Content-Encoding"), "gzip");
             EXPECT_EQ(result->body, pack) << "the client decodes it";
         }},
        {"garbage", [this](const auto& result) { EXPECT_NE(result->body, pack); }},
        {"refuse", [](const auto& result) { EXPECT_FALSE(result); }},
        {"reply,status=204,body=none",
         [](const auto& result) {
             EXPECT_EQ(result->status, 204);
             EXPECT_TRUE(result->body.empty());
         }},
        {"reply",
         [](const auto& result) {
             EXPECT_EQ(result->status, 200);
             EXPECT_EQ(nlohmann::json::parse(result->body)["error"], "Refused on purpose");
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.spec);
        ASSERT_TRUE(Arm(test.spec));
        test.check(Get("/res/pack_png@2x_0a1b.zip"));
        EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip")->body, pack) << "one request only";
    }

    ASSERT_TRUE(Arm("stall,after=1000,seconds=1"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip")->body, pack);
    // The bound lies a little under the one-second stall, to leave room for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    // The log writes the options in an order of its own, seconds before after, so this differs
    // from the spec that was armed.
    constexpr std::string_view Fault = "stall,seconds=1,after=1000";
    const Log log = LogOnce([&](const Log& entries) { return !entries.empty() && entries.back().fault == Fault; });
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().fault, Fault);
}

TEST_F(ContentTest, AStalledTransferHoldsUpNoOtherRoute)
{
    ASSERT_TRUE(Arm("stall,seconds=3,path=/com.orvel.merge"));
    std::thread stalled([this] { EXPECT_EQ(Get("/1.1.0.version")->body, "1.1.0.1\n"); });
    // The stalled request has reached its route once the switch is spent.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The stall's path covers the version file requested below as well. If the switch were not
    // spent by then, that request could take the stall in place of the thread's.
    while (!services.Switches().Armed().empty() && std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // This check must not end the test, because leaving while the thread can still be joined would
    // terminate the program.
    EXPECT_TRUE(services.Switches().Armed().empty()) << "the stalled request reached its route";
    const auto started = std::chrono::steady_clock::now();
    httplib::Client http("127.0.0.1", services.Port());
    EXPECT_EQ(http.Get("/time")->status, 200);
    EXPECT_EQ(Get("/forced_version.txt")->body, "1.1.0");
    // Two seconds is less than the three-second stall, so a request that had to wait for the
    // stalled one would fail this.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    stalled.join();
}

TEST_F(ContentTest, TheCatalogueCanComeZippedDamagedOrHandMade)
{
    ASSERT_TRUE(Arm("zip,path=/com.orvel.merge/prod/google/1.1.0.1"));
    const std::string zipped = Get("/1.1.0.1/__info.json")->body;
    EXPECT_TRUE(zipped.starts_with("PK")) << "a ZIP archive";
    // A ZIP archive stores the names of its entries uncompressed, so the name can be found in the
    // raw bytes.
    EXPECT_THAT(zipped, HasSubstr("__info.json"));

    ASSERT_TRUE(Arm("damaged"));
    // The 33 bytes of the catalogue are cut to the first 16, which no longer parse as JSON.
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, catalogue.substr(0, catalogue.size() / 2));

    // The number is how many requests get this text: two are answered with it and the third gets
    // the published catalogue again.
    services.SetHandMadeCatalogue(R"({"groups":[{"name":"../../x"}]})", 2);
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, R"({"groups":[{"name":"../../x"}]})");
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, R"({"groups":[{"name":"../../x"}]})");
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, catalogue);

    Write(folder / "hostile.json", R"({"groups":[{"md5":"x"}]})");
    // Here the replacement comes from a file named in the spec, which has to be written before the
    // request is sent.
    ASSERT_TRUE(Arm("catalogue,file=" + (folder / "hostile.json").string()));
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, R"({"groups":[{"md5":"x"}]})");
    EXPECT_EQ(Get("/1.1.0.1/__info.json")->body, catalogue);

    ASSERT_TRUE(Arm("forced,version=1.3.0,count=1"));
    EXPECT_EQ(Get("/forced_version.txt")->body, "1.3.0");
    EXPECT_EQ(Get("/forced_version.txt")->body, "1.1.0");
}

TEST_F(ContentTest, SignedModeServesOnlyAPolicyThatVerifiesCoversTheAddressAndHasNotExpired)
{
    const TestSigner signer;
    services.SetContentSigning(Services::ContentSigning{signer.publicKeyPem, signer.id});
    // An hour ahead by the services' own clock, turned from milliseconds into the seconds a policy
    // uses.
    const std::int64_t later = services.NowMs() / 1000 + 3600;
    const std::string group = signer.Query(Address("/res/*"), later);
    struct Case
    {
        std::string name;
        std::string target;
        int status;
    };
    std::string tampered = group;
    // The marker is 11 characters long, so an offset of 20 lands on the tenth character of the
    // signature. Flipping its lowest bit changes the signature and leaves the policy and the
    // length as they were.
    tampered[tampered.find("&Signature=") + 20] ^= 1;
    // The group policy covers what lies under /res/ and so does not open the catalogue. The
    // expired one ends at 3600 - 7200 seconds, an hour before now.
    const std::vector<Case> cases = {
        {"no policy", "/res/pack_png@2x_0a1b.zip?", 403},
        {"group policy", "/res/pack_png@2x_0a1b.zip?" + group, 200},
        {"own address", "/res/pack_png@2x_0a1b.zip?" + signer.Query(Address("/res/pack_png@2x_0a1b.zip"), later), 200},
        {"another address", "/1.1.0.1/__info.json?" + group, 403},
        {"expired", "/res/pack_png@2x_0a1b.zip?" + signer.Query(Address("/res/*"), later - 7200), 403},
        {"tampered", "/res/pack_png@2x_0a1b.zip?" + tampered, 403},
        {"version files need none", "/1.1.0.version", 200},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Get(test.target)->status, test.status);
    }

    // The switch refuses a valid query twice, and the third request shows that the query itself
    // was still good.
    ASSERT_TRUE(Arm("policy,count=2"));
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip?" + group)->status, 403);
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip?" + group)->status, 403);
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip?" + group)->status, 200);

    // The query was good for one hour, so two hours later it is an hour too old, although no real
    // time had to pass.
    services.MoveClock(std::chrono::hours(2));
    EXPECT_EQ(Get("/res/pack_png@2x_0a1b.zip?" + group)->status, 403) << "the service clock passed the expiry";
}

} // namespace
