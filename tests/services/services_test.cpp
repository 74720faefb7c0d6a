/*
 * Runs a local copy of the services for a test and speaks to it over HTTP on the loopback address.
 * The fixture's constructor fills in the store, starts the services and then reads the client
 * values, which PasswordFor and EncodeMetadata draw their keys and replacement characters from;
 * the destructor stops the services again. Post and Get go through Send, and Register and RegId
 * build on Post, so a request that fails shows up as a Reply with status 0 rather than as an
 * exception from the client.
 */
#include "tests/services/services_test.h"

namespace Testing
{

// Packs up to three bytes into a 24-bit group and cuts it into four 6-bit indexes. Missing bytes
// count as zero bits and their places become '='. For "M" (77) the indexes are 77 >> 2 = 19 and
// (77 & 3) << 4 = 16, which gives "TQ==".
std::string ToBase64(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // The unsigned cast keeps a byte above 0x7F from being sign-extended over the rest of the
        // group.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
        {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size())
        {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

std::string Escape(std::string_view text)
{
    std::string escaped;
    // Taken as unsigned because std::isalnum needs a value in the range of unsigned char, and
    // because c >> 4 must stay within 0 to 15 as an index. A space (0x20) becomes "%20".
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
        {
            escaped += static_cast<char>(c);
        }
        else
        {
            static constexpr char digits[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    return escaped;
}

ServicesTest::ServicesTest(std::string country) : ServicesTest(Services::Options{.country = std::move(country)}) {}

// The store is overwritten whatever the caller set. The lambda may use folder because it is
// declared before services and so already exists; it is also destroyed after services.
ServicesTest::ServicesTest(Services::Options options)
    : services([&] {
          options.store = folder / "store";
          return std::move(options);
      }())
{
    if (!services.Start())
    {
        throw std::runtime_error("The services did not start");
    }
    client = services.ClientValues();
}

ServicesTest::~ServicesTest()
{
    services.Stop();
}

Reply ServicesTest::Send(const std::string& method, const std::string& target, const std::string& body,
                         const std::string& token, const std::string& contentType)
{
    httplib::Client http("127.0.0.1", services.Port());
    // Longer than the 60 s that a stall switch may hold an answer, so that a stalled request does
    // not end in a client timeout.
    http.set_read_timeout(70, 0);
    httplib::Headers headers;
    if (!token.empty())
    {
        headers.emplace("Authorization", "Bearer " + token);
    }
    // A method other than GET or POST is sent as PUT. GET drops the body and the content type.
    httplib::Result result = method == "GET"    ? http.Get(target.c_str(), headers)
                             : method == "POST" ? http.Post(target.c_str(), headers, body, contentType.c_str())
                                                : http.Put(target.c_str(), headers, body, contentType.c_str());
    Reply reply;
    reply.error = result.error();
    if (result)
    {
        reply.status = result->status;
        reply.body = result->body;
        // Parsed without exceptions: a body that is not JSON leaves a discarded value, and the
        // status and text can still be checked.
        reply.json = nlohmann::json::parse(reply.body, nullptr, false);
    }
    return reply;
}

Reply ServicesTest::Post(const std::string& target, const nlohmann::json& body, const std::string& token)
{
    return Send("POST", target, body.dump(), token);
}

Reply ServicesTest::Get(const std::string& target, const std::string& token)
{
    return Send("GET", target, {}, token);
}

// Puts the reversed name between two marker bytes, XORs the whole with the signing value, repeated
// as needed, and encodes it. "ab" makes four bytes (marker, 'b', 'a', marker) and so eight
// characters. The signing value must not be empty, since its size is the divisor.
std::string ServicesTest::PasswordFor(const std::string& name, const std::string& app) const
{
    std::string signing = client["signing"][app];
    std::string bytes(1, static_cast<char>(client["password_markers"][0].get<int>()));
    bytes.append(name.rbegin(), name.rend());
    bytes += static_cast<char>(client["password_markers"][1].get<int>());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<char>(bytes[i] ^ signing[i % signing.size()]);
    }
    return ToBase64(bytes);
}

std::string ServicesTest::EncodeMetadata(const nlohmann::json& metadata) const
{
    const nlohmann::json& scramble = client["metadata_scramble"];
    int offset = scramble["offset"];
    std::string bytes = metadata.dump();
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // The mask keeps the low eight bits even while the position is below the offset: with an
        // offset of 3, position 0 gives -3 & 0xff = 253.
        bytes[i] = static_cast<char>(bytes[i] ^ ((static_cast<int>(i) - offset) & 0xff));
    }
    std::string text = ToBase64(bytes);
    for (char& c : text)
    {
        // One pass that decides by the original character, so a replacement is not itself replaced
        // again.
        c = c == '+'   ? scramble["plus"].get<std::string>()[0]
            : c == '/' ? scramble["slash"].get<std::string>()[0]
            : c == '=' ? scramble["pad"].get<std::string>()[0]
                       : c;
    }
    return text;
}

// A refused registration is recorded as a test failure but does not stop the test; a JSON object
// without "jwt" gives an empty token.
std::string ServicesTest::Register(const std::string& name)
{
    Reply reply = Post("/prod/user/register", {{"app", "app.merge"}, {"name", name}, {"pass", PasswordFor(name)}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json.value("jwt", "");
}

std::int64_t ServicesTest::RegId(const std::string& token, const std::string& name)
{
    Reply reply = Post("/prod/leaderboard/player", {{"player_id", name}}, token);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json.value("reg_id", std::int64_t{0});
}

} // namespace Testing
