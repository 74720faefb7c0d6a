// GET /com.orvel.merge/prod/google/...: the published content (version files, catalogues and resource files) with
// ranges, signed mode and the switches of a poor network.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>
#include <zlib.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Services
{

namespace
{

constexpr std::string_view contentPrefix = "/com.orvel.merge/prod/google";
constexpr std::size_t contentLogLength = 5000;
constexpr std::size_t piece = 64 * 1024;
const std::string octets = "application/octet-stream";

enum class ContentKind
{
    Version,
    Forced,
    Catalogue,
    Resource,
};

/// Letters, digits, '.', '_', '-' and '@', and never "..": a name that stays in its folder.
bool IsStoredName(std::string_view name)
{
    // The builder names the art packs of each scale "NAME_png@2x_MD5.zip".
    return !name.empty() && name.size() <= 200 && name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
           });
}

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream || !std::filesystem::is_regular_file(file))
    {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

std::string Gzip(std::string_view bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/// A ZIP archive that holds one file.
std::string ZipHolding(const std::string& name, const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    zip_source_keep(source);
    zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), file, ZIP_FL_OVERWRITE);
    zip_close(archive);
    std::string out;
    if (zip_source_open(source) == 0)
    {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.resize(static_cast<std::size_t>(size));
        zip_source_read(source, out.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(source);
    }
    zip_source_free(source);
    zip_error_fini(&error);
    return out;
}

std::optional<std::string> FromUrlSafeBase64(std::string text)
{
    for (char& c : text)
    {
        c = c == '-' ? '+' : c == '_' ? '=' : c == '~' ? '/' : c;
    }
    return FromBase64(text);
}

bool VerifiesWith(const std::string& publicKeyPem, const std::string& data, const std::string& signature)
{
    BIO* pem = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(pem, nullptr, nullptr, nullptr);
    BIO_free(pem);
    if (!key)
    {
        return false;
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool verified =
        EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return verified;
}

/// Why a signed request is refused; none when its policy verifies, covers the address and has not expired.
std::optional<std::string> SignatureProblem(const Server& server, const ContentSigning& signing,
                                            const httplib::Request& request)
{
    if (request.get_param_value("Key-Pair-Id") != signing.keyPairId)
    {
        return "the key pair id is not the service's";
    }
    const std::optional<std::string> policy = FromUrlSafeBase64(request.get_param_value("Policy"));
    const std::optional<std::string> signature = FromUrlSafeBase64(request.get_param_value("Signature"));
    if (!policy || !signature || !VerifiesWith(signing.publicKeyPem, *policy, *signature))
    {
        return "the signature does not verify";
    }
    const nlohmann::json parsed = nlohmann::json::parse(*policy, nullptr, false);
    const nlohmann::json* statement =
        parsed.contains("Statement") && parsed["Statement"].is_array() && !parsed["Statement"].empty()
            ? &parsed["Statement"][0]
            : nullptr;
    if (!statement || !statement->contains("Resource") || !(*statement)["Resource"].is_string())
    {
        return "the policy names no resource";
    }
    const std::string resource = (*statement)["Resource"];
    const std::string address = server.BaseUrl() + request.path;
    const bool covered =
        resource.ends_with("*") ? address.starts_with(resource.substr(0, resource.size() - 1)) : address == resource;
    if (!covered)
    {
        return "the policy does not cover the address";
    }
    const nlohmann::json expiry = statement->value("Condition", nlohmann::json::object())
                                      .value("DateLessThan", nlohmann::json::object())
                                      .value("AWS:EpochTime", nlohmann::json());
    if (!expiry.is_number_integer() || expiry.get<std::int64_t>() * 1000 <= server.NowMs())
    {
        return "the policy has expired";
    }
    return std::nullopt;
}

/// The query as the log shows it: a signature's value is left out.
std::string LoggedQuery(const httplib::Request& request)
{
    const std::size_t question = request.target.find('?');
    if (question == std::string::npos)
    {
        return {};
    }
    std::string query = request.target.substr(question + 1);
    const std::size_t signature = query.find("Signature=");
    if (signature != std::string::npos)
    {
        const std::size_t end = query.find('&', signature);
        query.replace(signature + 10, end == std::string::npos ? std::string::npos : end - signature - 10, "*");
    }
    return query;
}

/// One content request from its start to the last byte sent: it counts as in flight, and goes into the log when
/// it ends, however it ends.
struct Transfer
{
    Transfer(Server& server, ContentLogEntry entry) : server(server), entry(std::move(entry))
    {
        const std::lock_guard lock(server.content.mutex);
        server.content.mostInFlight = std::max(server.content.mostInFlight, ++server.content.inFlight);
    }
    ~Transfer()
    {
        {
            const std::lock_guard lock(server.content.mutex);
            --server.content.inFlight;
        }
        server.RecordContent(std::move(entry));
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Fired(const Fault& fault) { entry.fault += (entry.fault.empty() ? "" : " ") + fault.Describe(); }

    Server& server;
    ContentLogEntry entry;
};

/// What an answer sends: a text, or a stretch of a published file read piece by piece, so that a large file is
/// never held in memory. A wrong byte or garbage is made on the way.
struct Body
{
    std::shared_ptr<const std::string> text;
    std::filesystem::path file;
    std::size_t start = 0;
    std::size_t size = 0;
    std::optional<std::size_t> flipAt;
    bool garbage = false;

    /// Up to `count` bytes from `offset` of the stretch; empty when the file cannot be read.
    std::string Read(std::size_t offset, std::size_t count, std::ifstream& stream) const
    {
        count = std::min(count, size - std::min(offset, size));
        std::string bytes;
        if (text)
        {
            bytes = text->substr(start + offset, count);
        }
        else
        {
            if (!stream.is_open())
            {
                stream.open(file, std::ios::binary);
            }
            bytes.resize(count);
            stream.seekg(static_cast<std::streamoff>(start + offset));
            stream.read(bytes.data(), static_cast<std::streamsize>(count));
            bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
            stream.clear();
        }
        if (garbage)
        {
            bytes = RandomBytes(bytes.size());
        }
        if (flipAt && *flipAt >= offset && *flipAt < offset + bytes.size())
        {
            bytes[*flipAt - offset] = static_cast<char>(bytes[*flipAt - offset] ^ 0x5a);
        }
        return bytes;
    }
};

/// Sends the body in pieces through the switches that act on the way: a stall or a cut after some bytes.
void Stream(Server& server, httplib::Response& response, Body body, const std::shared_ptr<Transfer>& transfer,
            std::optional<Fault> stall, std::optional<Fault> cut, bool noLength)
{
    const auto shared = std::make_shared<const Body>(std::move(body));
    const std::size_t size = shared->size;
    const std::size_t cutAt =
        cut ? (cut->after >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(cut->after), size) : size / 2) : size;
    const std::size_t stallAt = stall ? std::min<std::size_t>(static_cast<std::size_t>(stall->after), size) : size;
    auto stalled = std::make_shared<bool>(false);
    auto stream = std::make_shared<std::ifstream>();
    auto write = [&server, shared, stream, transfer, cutAt, stallAt, stalled, cut = cut.has_value(),
                  stall](std::size_t offset, httplib::DataSink& sink) {
        if (stall && !*stalled && offset >= stallAt)
        {
            *stalled = true;
            server.Sleep(stall->stall);
        }
        if (cut && offset >= cutAt)
        {
            return false;
        }
        std::size_t end = std::min({offset + piece, shared->size, cutAt});
        if (stall && !*stalled && offset < stallAt)
        {
            end = std::min(end, stallAt);
        }
        if (end > offset)
        {
            const std::string bytes = shared->Read(offset, end - offset, *stream);
            if (bytes.size() != end - offset || !sink.write(bytes.data(), bytes.size()))
            {
                return false;
            }
            transfer->entry.bytes += static_cast<std::int64_t>(bytes.size());
        }
        return true;
    };
    if (noLength)
    {
        auto offset = std::make_shared<std::size_t>(0);
        response.set_chunked_content_provider(octets, [write, offset, size](std::size_t, httplib::DataSink& sink) {
            if (*offset >= size)
            {
                sink.done();
                return true;
            }
            const std::size_t before = *offset;
            const bool going = write(before, sink);
            *offset = std::min(size, before + piece);
            return going;
        });
        return;
    }
    response.set_content_provider(size, octets, [write](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        return write(offset, sink);
    });
}

/// The answer to one request for published content, a step at a time. A step that answers the request by itself
/// says so, and the steps after it do not run. The switches are taken in the order that the steps run.
class ContentAnswer
{
public:
    ContentAnswer(Server& server, const httplib::Request& request, httplib::Response& response, ContentKind kind,
                  const std::filesystem::path& file)
        : server(server), request(request), response(response), kind(kind), file(file),
          range(request.get_header_value("Range")),
          transfer(std::make_shared<Transfer>(
              server, ContentLogEntry{server.NowMs(), request.path, LoggedQuery(request), range}))
    {
        // The range is this route's to answer, not the library's.
        const_cast<httplib::Request&>(request).ranges.clear();
    }

    void Serve()
    {
        if (AnswersFailure() || RefusesSignature() || AnswersReply())
        {
            return;
        }
        std::optional<Body> sent = Published(SwitchedText());
        if (!sent)
        {
            return;
        }
        int status = 200;
        if (kind == ContentKind::Resource && range.starts_with("bytes=") && !ServeRange(*sent, status))
        {
            return;
        }
        Spoil(*sent);
        const std::optional<Fault> cut = Take({FaultKind::Cut});
        const bool noLength = Take({FaultKind::NoLength}).has_value();
        response.status = status;
        transfer->entry.status = status;
        Stream(server, response, std::move(*sent), transfer, stall, cut, noLength);
    }

private:
    std::optional<Fault> Take(std::initializer_list<FaultKind> kinds)
    {
        std::optional<Fault> fault = server.faults.Take(kinds, request.method, request.path);
        if (fault)
        {
            transfer->Fired(*fault);
        }
        return fault;
    }

    /// Logs an answer that the request ends with.
    bool Finish(int status)
    {
        transfer->entry.status = status;
        transfer->entry.bytes = static_cast<std::int64_t>(response.body.size());
        return true;
    }

    /// A refused connection or an error in place of the answer, after a stall that comes before it. A stall within
    /// the body is kept for the end.
    bool AnswersFailure()
    {
        if (Take({FaultKind::Refuse}))
        {
            server.ResetConnection(request);
            return true;
        }
        stall = Take({FaultKind::Stall});
        if (stall && stall->after < 0)
        {
            server.Sleep(stall->stall);
            stall.reset();
        }
        const std::optional<Fault> error = Take({FaultKind::Error});
        if (!error)
        {
            return false;
        }
        response.status = error->status;
        if (error->errorBody)
        {
            Answer(response, {{"error", "unavailable"}, {"message", "The service failed on purpose"}}, error->status);
        }
        return Finish(error->status);
    }

    /// While content is signed, a catalogue or a resource is served only to a request signed in time.
    bool RefusesSignature()
    {
        if (kind != ContentKind::Catalogue && kind != ContentKind::Resource)
        {
            return false;
        }
        std::optional<ContentSigning> signing;
        {
            const std::lock_guard lock(server.content.mutex);
            signing = server.content.signing;
        }
        if (!signing)
        {
            return false;
        }
        std::optional<std::string> problem = Take({FaultKind::Policy})
                                                 ? std::optional<std::string>("the policy has expired")
                                                 : SignatureProblem(server, *signing, request);
        if (!problem)
        {
            return false;
        }
        Answer(response, {{"error", "forbidden"}, {"message", "Refused: " + *problem}}, 403);
        return Finish(403);
    }

    /// The request counts as served; the switch's status and body take the place of what was published.
    bool AnswersReply()
    {
        const std::optional<Fault> reply = Take({FaultKind::Reply});
        if (!reply)
        {
            return false;
        }
        AnswerReply(response, *reply);
        return Finish(reply->status);
    }

    /// The text that a switch or a hand-made catalogue sends in place of the published file; none without one.
    std::optional<std::string> SwitchedText()
    {
        std::optional<std::string> body;
        if (kind == ContentKind::Forced)
        {
            if (const std::optional<Fault> forced = Take({FaultKind::Forced}))
            {
                body = forced->text;
            }
        }
        if (kind != ContentKind::Catalogue)
        {
            return body;
        }
        {
            const std::lock_guard lock(server.content.mutex);
            if (server.content.handMadeCount > 0)
            {
                --server.content.handMadeCount;
                transfer->entry.fault += transfer->entry.fault.empty() ? "hand-made" : " hand-made";
                return server.content.handMadeCatalogue;
            }
        }
        if (const std::optional<Fault> handMade = Take({FaultKind::Catalogue}))
        {
            body = ReadFile(handMade->text);
            if (!body)
            {
                std::cerr << "orvel-services: the hand-made catalogue " << handMade->text << " cannot be read\n";
            }
        }
        return body;
    }

    /// What is sent: the switched text, or else the published file, with a catalogue damaged or zipped as the
    /// switches say. A resource file is sent from the disk as it is read; the small texts are read whole. Nothing,
    /// having answered 404, when nothing is published there.
    std::optional<Body> Published(std::optional<std::string> body)
    {
        std::optional<std::uintmax_t> fileSize;
        if (!body && !server.options.content.empty())
        {
            std::error_code error;
            if (kind == ContentKind::Resource && std::filesystem::is_regular_file(file, error))
            {
                fileSize = std::filesystem::file_size(file, error);
            }
            else
            {
                body = ReadFile(file);
            }
        }
        if (!body && !fileSize)
        {
            Answer(response, {{"error", "not_found"}, {"message", "Nothing is published there"}}, 404);
            Finish(404);
            return std::nullopt;
        }
        if (kind == ContentKind::Catalogue)
        {
            if (Take({FaultKind::Damaged}))
            {
                body->resize(body->size() / 2);
            }
            if (Take({FaultKind::Zip}))
            {
                body = ZipHolding("__info.json", *body);
            }
        }
        Body sent;
        if (body)
        {
            sent.size = body->size();
            sent.text = std::make_shared<const std::string>(std::move(*body));
        }
        else
        {
            sent.file = file;
            sent.size = static_cast<std::size_t>(*fileSize);
        }
        return sent;
    }

    /// Narrows what is sent to a "bytes=N-" range, answering 206; false, having answered, for a range that is not
    /// of that form (400) or starts past the end (416).
    bool ServeRange(Body& sent, int& status)
    {
        const std::size_t length = sent.size;
        std::size_t from = 0;
        const auto [end, failed] = std::from_chars(range.data() + 6, range.data() + range.size(), from);
        if (failed != std::errc() || end == range.data() + 6 || *end != '-')
        {
            Answer(response, {{"error", "bad_request"}, {"message", "Only \"bytes=N-\" ranges are served"}}, 400);
            Finish(400);
            return false;
        }
        if (from >= length)
        {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(length));
            Finish(416);
            return false;
        }
        status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(length - 1) + "/" +
                                                 std::to_string(length));
        sent.start = from;
        sent.size = length - from;
        return true;
    }

    /// Garbage, a wrong byte and compression, as the switches say.
    void Spoil(Body& sent)
    {
        sent.garbage = Take({FaultKind::Garbage}).has_value();
        if (const std::optional<Fault> flip = Take({FaultKind::Flip}); flip && sent.size > 0)
        {
            sent.flipAt = flip->after >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(flip->after), sent.size - 1)
                                           : sent.size / 2;
        }
        if (Take({FaultKind::Gzip}))
        {
            std::ifstream stream;
            const std::string whole = sent.Read(0, sent.size, stream);
            Body compressed;
            compressed.text = std::make_shared<const std::string>(Gzip(whole));
            compressed.size = compressed.text->size();
            sent = std::move(compressed);
            response.set_header("Content-Encoding", "gzip");
        }
    }

    Server& server;
    const httplib::Request& request;
    httplib::Response& response;
    const ContentKind kind;
    const std::filesystem::path& file;
    const std::string range;
    const std::shared_ptr<Transfer> transfer;
    /// A stall within the body.
    std::optional<Fault> stall;
};

void ServeContent(Server& server, const httplib::Request& request, httplib::Response& response, ContentKind kind,
                  const std::filesystem::path& file)
{
    ContentAnswer(server, request, response, kind, file).Serve();
}

} // namespace

nlohmann::json ContentLogEntry::ToJson() const
{
    return {{"time", timeMs},   {"path", path},   {"query", query}, {"range", range},
            {"status", status}, {"bytes", bytes}, {"fault", fault}};
}

void Server::RecordContent(ContentLogEntry entry)
{
    const std::lock_guard lock(content.mutex);
    content.log.push_back(std::move(entry));
    if (content.log.size() > contentLogLength)
    {
        content.log.pop_front();
    }
}

void AddContentRoutes(Server& server)
{
    server.Route(
        "GET", std::string(contentPrefix) + "/(.*)",
        [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
            // The content routes read nothing of the store: they let it go at once, so that a slow or stalled
            // transfer holds up no other request.
            transaction.Commit();
            const std::filesystem::path root = server.options.content / contentPrefix.substr(1);
            const std::string rest = request.matches[1];
            const std::size_t slash = rest.find('/');
            if (rest == "forced_version.txt")
            {
                return ServeContent(server, request, response, ContentKind::Forced, root / rest);
            }
            if (slash == std::string::npos && rest.ends_with(".version") && IsStoredName(rest))
            {
                return ServeContent(server, request, response, ContentKind::Version, root / rest);
            }
            const std::string folder = rest.substr(0, slash);
            const std::string name = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            if (folder == "res" && IsStoredName(name))
            {
                return ServeContent(server, request, response, ContentKind::Resource, root / "res" / name);
            }
            if (name == "__info.json" && IsStoredName(folder))
            {
                return ServeContent(server, request, response, ContentKind::Catalogue, root / folder / name);
            }
            server.RecordContent(ContentLogEntry{server.NowMs(), request.path, LoggedQuery(request),
                                                 request.get_header_value("Range"), 404});
            Reject(404, "not_found", "No such content");
        },
        false);
}

} // namespace Services
