/*
 * Fetches, caches and shows the profile picture of a Facebook account. A request asks the Graph
 * API for the picture's address and cache key at the preferred size; the answer leads either to
 * the cached file or to a download, which is decoded, written to the cache and shown. The size
 * must be set first, as a request without one does nothing. Each request takes a number from
 * `requests`, and an answer or download whose number is no longer the latest is dropped. The cache
 * is one file and one stored hash, used together or not at all.
 */
#include "engine/core/app_global.h"
#include "engine/core/app_langs.h"
#include "engine/core/app_paths.h"
#include "engine/core/graph_profile.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/online/social/facebook.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/textures/jng_decoder.h"
#include "engine/resources/textures/texture_loader.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <filesystem>

namespace OrvelEngine::Social::Internal
{

namespace
{

const ConsoleLogger Logger("FacebookPicture");

constexpr double ResponseTimeout = 10;
constexpr double ReadTimeout = 15;
/// A profile picture, a small image.
constexpr std::int64_t LongestPictureBytes = 2 * 1024 * 1024;
/// Its longest side: a picture of few bytes may still claim a size whose pixels would take hundreds of megabytes.
constexpr int LongestPictureSide = 2048;
constexpr double PictureTimeout = 60;

std::filesystem::path CacheFile()
{
    return std::filesystem::path(AppPaths::TemporaryCache()) / FacebookPicture::PictureFilename;
}

// Answers null for a value that is no object, so a lookup can go down through an answer of
// unexpected shape without checking each level first.
const Json* Member(const Json& object, const char* name)
{
    return object.is_object() ? FindJsonMember(object, name) : nullptr;
}

} // namespace

FacebookPicture::FacebookPicture(std::shared_ptr<ISocialSdk> sdk) : sdk(std::move(sdk)) {}

void FacebookPicture::Describe(Type<FacebookPicture>& type)
{
    type.Base<IUserPicture>();
}

// Turns graphic units into pixels with the present profile: 2 by 1 units at 100 pixels per unit
// give 200 by 100. A size below one pixel is logged but still stored, and `RequestPicture` then
// returns at once. A new size also changes what `HashString` gives, so a picture cached for the
// old size no longer matches.
void FacebookPicture::SetPreferedSize(int width, int height)
{
    const int ppu = AppGlobal::GraphResProfile().Ppu;
    preferedSize = {static_cast<int>(static_cast<float>(width * ppu) + 0.5f),
                    static_cast<int>(static_cast<float>(height * ppu) + 0.5f)};
    if (preferedSize.x < 1 || preferedSize.y < 1)
    {
        Logger.ErrorFormat("FacebookPicture. RequestPicture. Incorrect preferred size ({0}, {1})", preferedSize.x,
                           preferedSize.y);
    }
}

std::string FacebookPicture::HashString(const std::string& cacheKey) const
{
    // At 200 by 100 pixels the key "abc" gives "200x100-abc", and an empty key gives the bare
    // prefix "200x100-", by which the cache is checked for size alone.
    return Format("{0}x{1}-{2}", preferedSize.x, preferedSize.y, cacheKey);
}

void FacebookPicture::RequestPicture(std::string userId)
{
    if (preferedSize.x <= 0 || preferedSize.y <= 0)
    {
        return;
    }
    // The number is taken before the network check, so even a request served from the cache makes
    // earlier ones stale.
    const std::uint64_t asked = ++requests;
    if (!Utils::IsNetworkReachable())
    {
        // Without a network the picture cannot be compared with the account's present one; a
        // cached picture of the right size is shown as it is.
        TryLoadImageFromCache();
        return;
    }
    // An empty id asks for the logged-in user: the path then begins
    // "me?fields=picture.width(200).height(100)" for a size of 200 by 100.
    const std::string path = Format("{0}?fields=picture.width({1}).height({2}){{cache_key,is_silhouette,url}}",
                                    userId.empty() ? std::string("me") : userId, preferedSize.x, preferedSize.y);
    sdk->GraphGet(path, {this, [this, asked](const SocialGraphResult& result) { OnPictureAnswer(result, asked); }});
}

void FacebookPicture::OnPictureAnswer(const SocialGraphResult& result, std::uint64_t asked)
{
    if (asked != requests)
    {
        Logger.Info("FacebookPicture. An answer to an earlier request is dropped");
        return;
    }
    // An error is only logged here. What happens next depends on whether an object came with it:
    // without one the cache is tried, with one its fields are read as usual.
    if (!result.error.empty())
    {
        Logger.Warning("FacebookPicture. Can't perform get user picture request. " + result.error);
    }
    if (!result.result.is_object())
    {
        TryLoadImageFromCache();
        return;
    }

    // The fields sit two levels down, under "picture" and then "data". If either is missing, the
    // sprite and the cache stay as they are.
    const Json* picture = Member(result.result, "picture");
    const Json* data = picture ? Member(*picture, "data") : nullptr;
    if (!data || !data->is_object())
    {
        return;
    }
    FbPicture answer;
    if (const Json* key = Member(*data, "cache_key"); key && key->is_string())
    {
        answer.CacheKey = key->get<std::string>();
    }
    if (const Json* url = Member(*data, "url"); url && url->is_string())
    {
        answer.Url = url->get<std::string>();
    }
    if (const Json* silhouette = Member(*data, "is_silhouette"); silhouette && silhouette->is_boolean())
    {
        answer.IsSilhouette = silhouette->get<bool>();
    }
    if (answer.IsSilhouette)
    {
        return;
    }

    std::string hash = HashString(answer.CacheKey);
    // The full hash is compared here, cache key included, so a changed photo or another size leads
    // to a download. So does a matching hash whose file is gone or does not decode, because the
    // load then answers false.
    if (Settings::GetString(PictureHashKey) == hash && TryLoadImageFromCache())
    {
        return;
    }
    StartRoutine(this, DownloadPicture(std::move(answer.Url), std::move(hash), asked));
}

bool FacebookPicture::TryLoadImageFromCache()
{
    try
    {
        const std::string stored = Settings::GetString(PictureHashKey);
        // Only the size is compared. With "200x100-abc" stored, a preferred size of 200 by 100
        // matches and 200 by 10 does not: its prefix "200x10-" ends in the dash, which keeps 10
        // from matching 100.
        if (stored.empty() || !stored.starts_with(HashString("")) || !Files::IsFile(CacheFile()))
        {
            return false;
        }
        const Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(CacheFile());
        if (!bytes)
        {
            Logger.Error("FacebookPicture. " + bytes.Error());
            return false;
        }
        std::shared_ptr<ResourceSystem::LoadedSprite> cached = CreateSprite(*bytes);
        if (!cached)
        {
            return false;
        }
        SetSprite(std::move(cached));
        return true;
    }
    catch (const std::exception& error)
    {
        Logger.Error("FacebookPicture. " + std::string(error.what()));
        return false;
    }
}

// The texts are taken by value because the routine outlives the call that starts it. After each
// wait `asked` is compared again, since a new request, a log-in or a log-out may have come
// meanwhile.
Routine<> FacebookPicture::DownloadPicture(std::string url, std::string hash, std::uint64_t asked)
{
    if (url.empty())
    {
        // No address means no picture: the old sprite is taken away and listeners are told,
        // whereas a failed download below keeps the old one.
        SetSprite(nullptr);
        co_return;
    }
    HttpRequest request;
    request.url = std::move(url);
    request.responseTimeout = ResponseTimeout;
    request.stallTimeout = ReadTimeout;
    request.timeout = PictureTimeout;
    request.maxBodyBytes = LongestPictureBytes;
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (asked != requests)
    {
        Logger.Info("FacebookPicture. A download for an earlier request is dropped");
        co_return;
    }
    if (!response.Succeeded())
    {
        Logger.Warning("FacebookPicture. DownloadPicture failed: " + response.error);
        co_return;
    }
    std::shared_ptr<ResourceSystem::LoadedSprite> downloaded;
    try
    {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        // Decoding comes before anything touches the cache, so a body that is no usable picture
        // leaves the old file and its hash in place.
        downloaded = CreateSprite(bytes);
    }
    catch (const std::exception& error)
    {
        Logger.Error("FacebookPicture. DownloadPicture " + std::string(error.what()));
        co_return;
    }
    if (!downloaded)
    {
        co_return;
    }

    // The stored hash names the cached file only while both agree: it goes before the file is replaced, and comes
    // back once the new file is whole on the disk.
    Settings::DeleteKey(PictureHashKey);
    const Result<> written = co_await Files::WriteAtomicallyAside(CacheFile(), response.body);
    // The hash deleted above is not put back on this path, so this download leaves no claim on the
    // cached file and does not replace the sprite.
    if (asked != requests)
    {
        Logger.Info("FacebookPicture. A download for an earlier request is dropped");
        co_return;
    }
    // A failed write costs only the cache: the hash stays deleted, and the picture, already
    // decoded in memory, is still shown.
    if (!written)
    {
        Logger.Error("FacebookPicture. DownloadPicture " + written.Error());
    }
    else
    {
        Settings::SetString(PictureHashKey, hash);
    }
    SetSprite(std::move(downloaded));
}

// The sprite is set before the event, so listeners can read it with `GetSprite`. It may be null,
// which they must expect.
void FacebookPicture::SetSprite(std::shared_ptr<ResourceSystem::LoadedSprite> value)
{
    sprite = std::move(value);
    onSpriteCreated.Invoke();
}

std::shared_ptr<ResourceSystem::LoadedSprite> FacebookPicture::CreateSprite(std::span<const std::uint8_t> bytes)
{
    using namespace ResourceSystem;
    // The size is read from the bytes first, so that an oversized picture is refused before the
    // texture is built. Each side is checked by itself: 2048 by 2048 passes, 2049 by 1 does not.
    const std::optional<std::pair<int, int>> claimed = TextureReaders::JngDecoder::PictureSize(bytes);
    if (!claimed || claimed->first > LongestPictureSide || claimed->second > LongestPictureSide)
    {
        Logger.Warning(claimed ? Format("FacebookPicture. A picture of {0}x{1} is too large to show", claimed->first,
                                        claimed->second)
                               : std::string("FacebookPicture. The picture is no JPEG"));
        return nullptr;
    }
    std::shared_ptr<Texture> texture = TextureReaders::TextureLoader::LoadTexture(bytes, GraphResourcesFormats::jng);
    if (!texture)
    {
        return nullptr;
    }
    // The sprite gets its own copy of the profile in force now, the one whose pixels per unit it
    // is built with.
    const auto profile = std::make_shared<const GraphProfile>(AppGlobal::GraphResProfile());
    const Vector2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // The sprite covers the whole texture, which is why both sizes below are the same. At 100
    // pixels per unit, a texture 200 pixels wide makes a sprite 2 units wide.
    auto sprite = std::make_shared<Platform::Sprite>(texture, Rect{0, 0, size.x, size.y}, Vector2{0, 0},
                                                     static_cast<float>(profile->Ppu));
    sprite->SetName("fb_picture");
    Logger.InfoFormat("FacebookPicture. Texture created. {0}x{1}", texture->Width(), texture->Height());
    return std::make_shared<LoadedSprite>(
        LoadedSprite{.Name = "fb_picture",
                     .Sprite = std::move(sprite),
                     .SizeInTexture = size,
                     .SizeOriginal = size,
                     .SpriteMaterial = GraphResourceHelper::GetSpriteMaterialCopy(texture, nullptr),
                     .UiMaterial = GraphResourceHelper::GetUiMaterialCopy(texture, nullptr),
                     .Profile = profile,
                     .ResType = ResourceType::UISprite,
                     .Language = std::string(AppLangsDefault::InternalLangCode),
                     .GroupName = ""});
}

} // namespace OrvelEngine::Social::Internal
