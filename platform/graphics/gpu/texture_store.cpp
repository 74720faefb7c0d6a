#include "platform/graphics/gpu/texture_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/shelf_packer.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

constexpr int MipLevels = 3;
/// A shared page starts small, since a screen may have only a few small textures, and grows when it has no room left,
/// up to the largest side; past that, a new page of the largest side is added. It grows to twice its side, but from
/// half the largest side first to half of the largest page, so that a screen that fills a little more than a page of
/// half the side does not hold four times that. Its sides stay powers of two, which a driver tells apart.
constexpr int SmallestPageSide = 256;
constexpr int LargestPageSide = 1024;
constexpr int MaxPagedSide = 320;

/// One pixel of the smallest mipmap. Slots are multiples of it, and it is the margin around each texture.
constexpr int SlotUnit = 1 << (MipLevels - 1);

constexpr GLenum CompressedDxt5 = 0x83F3;

GLuint CreateBoundTexture()
{
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    return handle;
}

void SetSampling(FilterMode filter, WrapMode wrap, bool hasMipmaps)
{
    // Blending two mipmaps would double the cost of a pixel; the shaders choose the sharper one instead.
    const GLint smooth = hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter == FilterMode::Point ? GL_NEAREST : smooth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    {
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

/// What the GPU holds of every texture and page.
/// Also counted by a warm-up that has the GPU on a thread of its own.
std::atomic<std::size_t> gpuBytes = 0;

/// Of a texture of four bytes a pixel, with `levels` mipmaps.
std::size_t ColorBytes(int width, int height, int levels)
{
    std::size_t total = 0;
    for (int level = 0; level < levels; ++level)
    {
        total += static_cast<std::size_t>(std::max(width >> level, 1)) * std::max(height >> level, 1) * 4;
    }
    return total;
}

/// A texture held without its finest level keeps the two below it, whatever its stored size.
int StoredLevels(const Texture& texture)
{
    return texture.StoredWidth() < texture.Width() || texture.StoredHeight() < texture.Height() ? MipLevels - 1
                                                                                                : MipLevels;
}

/// Rows of a large texture that go to the GPU at a time.
constexpr int UploadBandRows = 64;

/// Returns the whole pages from `begin` to `end` to the system, which reads them as zeros afterwards.
void ReleasePages(const void* begin, const void* end)
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last > first)
    {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

/// The rows that a coverage page's GPU texture keeps when `rowsInUse` of them have been written: a power of two with a
/// clear row above them, so that a page's own coordinates scale to the texture's exactly and what lies above reads
/// transparent, as the page's unused rows do. A page of another height, or one that repeats, is kept whole.
int RowsToHold(int rowsInUse, int height, WrapMode wrap)
{
    if (!std::has_single_bit(static_cast<unsigned>(height)) || wrap == WrapMode::Repeat)
    {
        return height;
    }
    return std::min(height, static_cast<int>(std::bit_ceil(static_cast<unsigned>(rowsInUse) + 1)));
}

/// Sets the bound coverage texture to read its one channel as every channel.
void ReadCoverageEverywhere()
{
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
    {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
}

/// Moves a coverage page into a GPU texture of more rows, copying the rows it has there: the GPU's copy is its only
/// one. The new rows are clear. The copy is a blit of the same size, which a software driver makes as a plain copy of
/// memory, where copying into the texture from a framebuffer would have it generate code for that the first time.
void GrowRows(int width, TextureResidence& residence, int rows)
{
    const GLuint grown = CreateBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    ReadCoverageEverywhere();
    GLint reading = 0;
    GLint drawing = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    std::array<GLuint, 2> framebuffers{};
    glGenFramebuffers(2, framebuffers.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, residence.handle, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, residence.rows, 0, 0, width, residence.rows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissored)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glDeleteFramebuffers(2, framebuffers.data());
    glDeleteTextures(1, &residence.handle);

    const auto bytes = static_cast<std::size_t>(width) * rows;
    gpuBytes += bytes - residence.bytes;
    residence.bytes = bytes;
    residence.handle = grown;
    residence.rows = rows;
    // Its filter and wrap mode are set as it is next bound.
    residence.sampledAs = 0;
}

int SlotSide(int textureSide)
{
    return (textureSide + SlotUnit - 1) / SlotUnit * SlotUnit + 2 * SlotUnit;
}

/// Puts the smaller copies of the bound texture, whose finest level is `width` by `height`, on the GPU: `first`, the
/// half-size one, and each next one made from the one before, down to `levels` levels in all or to a single pixel.
/// They are made here rather than by the GPU, whose driver may generate the code of its own drawing for that. With
/// `allocated`, the texture has room for its levels already. Gives how many levels it has.
int PutSmallerCopies(std::vector<Color32> first, int width, int height, int levels, bool allocated)
{
    std::vector<Color32> copy = std::move(first);
    int level = 1;
    for (; level < levels && std::max(width >> (level - 1), height >> (level - 1)) > 1; ++level)
    {
        const int copyWidth = std::max(width >> level, 1);
        const int copyHeight = std::max(height >> level, 1);
        if (level > 1)
        {
            copy = SmallerCopy::Of(copy, std::max(width >> (level - 1), 1), std::max(height >> (level - 1), 1));
        }
        if (allocated)
        {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, copyWidth, copyHeight, GL_RGBA, GL_UNSIGNED_BYTE, copy.data());
        }
        else
        {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, copyWidth, copyHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         copy.data());
        }
    }
    return level;
}

} // namespace

/// A large mipmapped texture that holds copies of small ones, and lives as long as any of them.
struct TexturePage
{
    TexturePage(int width, int height) : width(width), height(height), packer(width, height)
    {
        gpuBytes += ColorBytes(width, height, MipLevels);
        glTexStorage2D(GL_TEXTURE_2D, MipLevels, GL_RGBA8, width, height);
        SetSampling(FilterMode::Bilinear, WrapMode::Clamp, true);
    }

    TexturePage(const TexturePage&) = delete;
    ~TexturePage()
    {
        gpuBytes -= ColorBytes(width, height, MipLevels);
        glDeleteTextures(1, &handle);
    }

    bool IsLargest() const { return width == LargestPageSide && height == LargestPageSide; }

    const int width;
    const int height;
    GLuint handle = CreateBoundTexture();
    ShelfPacker packer;
    /// The textures copied here, which keep their pixels in main memory, for a larger page to copy them again.
    std::vector<const Texture*> residents;
};

namespace
{

struct Pages
{
    std::vector<std::weak_ptr<TexturePage>> inUse;
    /// Pages that have grown into larger ones, kept until what is being painted has been drawn from them.
    std::vector<std::shared_ptr<TexturePage>> outgrown;
};

/// Only the thread that has the GPU uses them.
Pages& GetPages()
{
    static auto& pages = *new Pages;
    return pages;
}

bool TakeSlot(const std::shared_ptr<TexturePage>& page, const Texture& texture, TextureResidence& residence, int width,
              int height)
{
    const std::optional<PixelBox> slot = page->packer.Allocate(width, height);
    if (!slot)
    {
        return false;
    }
    residence.page = page;
    residence.slot = *slot;
    residence.texture = &texture;
    page->residents.push_back(&texture);
    return true;
}

/// The size that a page of `width` x `height`, not the largest, grows into.
std::pair<int, int> GrownPageSize(int width, int height)
{
    if (width == LargestPageSide)
    {
        return {width, height * 2};
    }
    if (width * 2 == LargestPageSide)
    {
        return {LargestPageSide, height};
    }
    return {width * 2, height * 2};
}

/// The size of the page that `growing` grows into, or of a new page beside those in use, for a slot of `width` x
/// `height`.
std::pair<int, int> NextPageSize(const TexturePage* growing, bool first, int width, int height)
{
    const int fitting = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(width, height))));
    if (!growing)
    {
        const int side = std::max(first ? SmallestPageSide : LargestPageSide, fitting);
        return {side, side};
    }
    std::pair<int, int> size = GrownPageSize(growing->width, growing->height);
    while (std::min(size.first, size.second) < fitting)
    {
        size = GrownPageSize(size.first, size.second);
    }
    return size;
}

/// The smallest size, smaller than `page` but no smaller than half the largest page, whose packer takes all of `slots`
/// in their order. A smaller page would soon fill again as the next screen's textures come, and each growth copies
/// them all again in a frame that draws.
std::optional<std::pair<int, int>> SmallestPageHolding(const TexturePage& page, std::span<const PixelBox> slots)
{
    for (std::pair<int, int> size{LargestPageSide, LargestPageSide / 2};
         size.first * size.second < page.width * page.height; size = GrownPageSize(size.first, size.second))
    {
        ShelfPacker packer(size.first, size.second);
        if (std::ranges::all_of(slots, [&packer](const PixelBox& slot) {
                return packer.Allocate(slot.Width(), slot.Height()).has_value();
            }))
        {
            return size;
        }
    }
    return std::nullopt;
}

} // namespace

TextureResidence::~TextureResidence()
{
    GlContext::Ensure();
    gpuBytes -= bytes;
    if (handle != 0)
    {
        glDeleteTextures(1, &handle);
    }
    if (page)
    {
        page->packer.Release(slot);
        std::erase(page->residents, texture);
    }
}

unsigned TextureStore::Own(const Texture& texture)
{
    TextureResidence& residence = ResidenceOf(texture);
    if (residence.handle == 0)
    {
        Upload(texture, residence);
    }
    if (texture.format == TextureFormat::Alpha8 && residence.rows < texture.height)
    {
        int rowsInUse = 0;
        for (const TextureResidence::Region& region : residence.pendingRegions)
        {
            rowsInUse = std::max(rowsInUse, region.box.top);
        }
        if (const int rows = RowsToHold(rowsInUse, texture.height, texture.wrap); rows > residence.rows)
        {
            GrowRows(texture.width, residence, rows);
        }
    }
    if (residence.sampledAs != texture.revision)
    {
        residence.sampledAs = texture.revision;
        glBindTexture(GL_TEXTURE_2D, residence.handle);
        SetSampling(texture.filter, texture.wrap, residence.hasMipmaps);
    }
    if (!residence.pendingRegions.empty())
    {
        glBindTexture(GL_TEXTURE_2D, residence.handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const TextureResidence::Region& region : residence.pendingRegions)
        {
            glTexSubImage2D(GL_TEXTURE_2D, 0, region.box.left, region.box.bottom, region.box.Width(),
                            region.box.Height(), GL_RED, GL_UNSIGNED_BYTE, region.coverage.data());
        }
        residence.pendingRegions.clear();
    }
    if (const PixelBox rows = std::exchange(residence.staleRows, {}); !rows.IsEmpty())
    {
        glBindTexture(GL_TEXTURE_2D, residence.handle);
        const auto first = static_cast<std::size_t>(rows.bottom) * texture.width;
        if (texture.format == TextureFormat::Alpha8)
        {
            const int top = std::min(rows.top, static_cast<int>(texture.bytes.size() / texture.width));
            if (top > rows.bottom)
            {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.bottom, texture.width, top - rows.bottom, GL_RED,
                                GL_UNSIGNED_BYTE, &texture.bytes[first]);
            }
        }
        else
        {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.bottom, texture.width, rows.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            &texture.colors[first]);
            if (!texture.keepsPixels)
            {
                texture.colors = std::vector<Color32>();
            }
        }
    }
    return residence.handle;
}

TextureBinding TextureStore::Alone(const Texture& texture)
{
    const unsigned handle = Own(texture);
    // A coverage page whose GPU texture has only its lower rows: the same texels at the same coordinates of the page.
    const int rows = texture.residence->rows;
    const float heightShare = rows > 0 ? static_cast<float>(texture.height) / static_cast<float>(rows) : 1.0f;
    return {.handle = handle,
            .uvScale = {1, heightShare},
            .texels = Vector2(texture.StoredWidth(), texture.StoredHeight())};
}

TextureBinding TextureStore::Shared(const Texture& texture)
{
    // A page's copy would be made once, and pages have smaller copies.
    if (!FitsPage(texture) || !texture.smallerCopies || texture.filter == FilterMode::Point ||
        texture.wrap == WrapMode::Repeat)
    {
        return Alone(texture);
    }
    TextureResidence& residence = ResidenceOf(texture);
    if (!residence.page)
    {
        CopyToPage(texture, residence);
    }
    const Vector2 texel(1.0f / static_cast<float>(residence.page->width),
                        1.0f / static_cast<float>(residence.page->height));
    const Vector2 texels(texture.StoredWidth(), texture.StoredHeight());
    const Vector2 firstTexel(residence.slot.left + SlotUnit, residence.slot.bottom + SlotUnit);
    return {residence.page->handle, texels * texel, firstTexel * texel, texels, firstTexel};
}

void TextureStore::UploadAhead(const Texture& texture)
{
    // Rather than wait for a warm-up aside while the screen being loaded holds its frames, it goes up when first drawn.
    if (!FitsPage(texture) && !RendererWarmUp::HoldsFrame() && GlContext::Ensure())
    {
        Own(texture);
    }
}

unsigned TextureStore::MakeDrawable(const Texture& texture)
{
    TextureResidence& residence = ResidenceOf(texture);
    residence.handle = CreateBoundTexture();
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texture.width, texture.height);
    residence.bytes = ColorBytes(texture.width, texture.height, 1);
    gpuBytes += residence.bytes;
    return Own(texture);
}

void TextureStore::WriteRows(const Texture& texture, int firstRow, int rows, const std::uint8_t* pixels)
{
    GlContext::Ensure();
    glBindTexture(GL_TEXTURE_2D, texture.residence->handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void TextureStore::Touch(Texture& texture)
{
    texture.revision = NextRevision();
}

std::size_t TextureStore::GpuBytes()
{
    return gpuBytes;
}

bool TextureStore::SupportsDxt()
{
    return GlContext::SupportsDxt();
}

TextureResidence& TextureStore::ResidenceOf(const Texture& texture)
{
    if (!texture.residence)
    {
        texture.residence = std::make_unique<TextureResidence>();
    }
    return *texture.residence;
}

bool TextureStore::FitsPage(const Texture& texture)
{
    return !texture.colors.empty() && !texture.apart && texture.width <= MaxPagedSide && texture.height <= MaxPagedSide;
}

void TextureStore::Upload(const Texture& texture, TextureResidence& residence)
{
    residence.handle = CreateBoundTexture();
    residence.staleRows = {};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.format == TextureFormat::Alpha8)
    {
        // Main memory holds the rows written so far, and the GPU texture has room for those only, as a font's page
        // that glyphs are still to join: it grows as they do.
        const int rowsInUse = static_cast<int>(texture.bytes.size() / texture.width);
        residence.rows = RowsToHold(rowsInUse, texture.height, texture.wrap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width, residence.rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        if (rowsInUse > 0)
        {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, std::min(rowsInUse, residence.rows), GL_RED,
                            GL_UNSIGNED_BYTE, texture.bytes.data());
        }
        residence.bytes = static_cast<std::size_t>(texture.width) * residence.rows;
        // The GPU's copy is the only one from now on; what is written into it later waits as regions of its own.
        texture.bytes = std::vector<std::uint8_t>();
        ReadCoverageEverywhere();
    }
    else if (!texture.colors.empty() && !texture.smallerCopies)
    {
        // Kept whole in main memory too, where the next pixels are written before they replace these rows, unless
        // they change seldom.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texture.width, texture.height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.colors.data());
        if (!texture.keepsPixels)
        {
            texture.colors = std::vector<Color32>();
        }
        residence.hasMipmaps = false;
        residence.bytes = ColorBytes(texture.width, texture.height, 1);
    }
    else if (!texture.colors.empty() && FitsPage(texture))
    {
        // Its pixels stay in main memory for its copy on a shared page.
        const int width = texture.StoredWidth();
        const int height = texture.StoredHeight();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.colors.data());
        const int levels = std::max(width, height) > 1
                               ? PutSmallerCopies(SmallerCopy::Of(texture.colors, width, height), width, height,
                                                  StoredLevels(texture), false)
                               : 1;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        residence.hasMipmaps = true;
        residence.bytes = ColorBytes(width, height, levels);
    }
    else if (!texture.colors.empty())
    {
        // A large picture goes up a band of rows at a time, each band's memory given back as soon as the GPU has it,
        // so that the picture is never held twice over. A software renderer's copy is in main memory too.
        const int width = texture.StoredWidth();
        const int height = texture.StoredHeight();
        const int levels = StoredLevels(texture);
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
        // The half-size copy is made from each band before its memory goes, except for the rows that the next band's
        // part of the copy reads too.
        SmallerCopy half(width, height);
        for (int row = 0; row < height; row += UploadBandRows)
        {
            const int rows = std::min(UploadBandRows, height - row);
            const Color32* band = &texture.colors[static_cast<std::size_t>(row) * width];
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band);
            const int stillRead = levels > 1 ? half.MakeRows(texture.colors.data(), row + rows) : row + rows;
            // From the first row, so that a page that the band shared with the one before goes too.
            ReleasePages(texture.colors.data(), texture.colors.data() + static_cast<std::size_t>(stillRead) * width);
        }
        if (levels > 1)
        {
            PutSmallerCopies(std::move(half.Pixels()), width, height, levels, true);
        }
        residence.hasMipmaps = true;
        residence.bytes = ColorBytes(width, height, levels);
        texture.colors = std::vector<Color32>();
    }
    else if (!texture.bytes.empty() && Texture::Supports(texture.format))
    {
        const GLenum format = texture.format == TextureFormat::Dxt5 ? CompressedDxt5 : GL_COMPRESSED_RGB8_ETC2;
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, texture.width, texture.height, 0,
                               static_cast<GLsizei>(texture.bytes.size()), texture.bytes.data());
        residence.bytes = texture.bytes.size();
        texture.bytes = std::vector<std::uint8_t>();
    }
    else
    {
        constexpr Color32 clear{0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &clear);
        residence.bytes = sizeof(clear);
    }
    gpuBytes += residence.bytes;
}

void TextureStore::ReleaseOutgrownPages()
{
    GetPages().outgrown.clear();
}

void TextureStore::CompactPages()
{
    // While the context is lent, the pages are the other thread's too.
    GlContext::TakeBack();
    Pages& pages = GetPages();
    std::erase_if(pages.inUse, [](const auto& page) { return page.expired(); });
    for (std::weak_ptr<TexturePage>& inUse : pages.inUse)
    {
        const std::shared_ptr<TexturePage> page = inUse.lock();
        std::vector<PixelBox> slots;
        for (const Texture* resident : page->residents)
        {
            slots.push_back(resident->residence->slot);
        }
        // Its residents move in the order that they are listed, and so take the slots that the trial gave them.
        const std::optional<std::pair<int, int>> size =
            slots.empty() ? std::nullopt : SmallestPageHolding(*page, slots);
        if (!size || !GlContext::Ensure())
        {
            continue;
        }
        const auto compact = std::make_shared<TexturePage>(size->first, size->second);
        for (const Texture* resident : std::vector(page->residents))
        {
            TextureResidence& residence = *resident->residence;
            const PixelBox slot = residence.slot;
            page->packer.Release(slot);
            std::erase(page->residents, resident);
            TakeSlot(compact, *resident, residence, slot.Width(), slot.Height());
            WriteToSlot(*resident, residence);
        }
        pages.outgrown.push_back(page);
        inUse = compact;
    }
}

void TextureStore::FindSlot(const Texture& texture, int width, int height)
{
    Pages& pages = GetPages();
    std::erase_if(pages.inUse, [](const auto& page) { return page.expired(); });
    std::shared_ptr<TexturePage> growing;
    for (const auto& candidate : pages.inUse)
    {
        const std::shared_ptr<TexturePage> page = candidate.lock();
        if (TakeSlot(page, texture, *texture.residence, width, height))
        {
            return;
        }
        growing = page->IsLargest() ? growing : page;
    }
    const auto [pageWidth, pageHeight] = NextPageSize(growing.get(), pages.inUse.empty(), width, height);
    const auto page = std::make_shared<TexturePage>(pageWidth, pageHeight);
    pages.inUse.push_back(page);
    if (growing)
    {
        // Its textures move to the larger page, so that they still batch with the one that had no room.
        std::erase_if(pages.inUse, [&growing](const auto& candidate) { return candidate.lock() == growing; });
        pages.outgrown.push_back(growing);
        for (const Texture* resident : std::vector(growing->residents))
        {
            growing->packer.Release(resident->residence->slot);
            std::erase(growing->residents, resident);
            CopyToPage(*resident, *resident->residence);
        }
    }
    if (!TakeSlot(page, texture, *texture.residence, width, height))
    {
        FindSlot(texture, width, height);
    }
}

void TextureStore::CopyToPage(const Texture& texture, TextureResidence& residence)
{
    FindSlot(texture, SlotSide(texture.StoredWidth()), SlotSide(texture.StoredHeight()));
    WriteToSlot(texture, residence);
}

void TextureStore::WriteToSlot(const Texture& texture, const TextureResidence& residence)
{
    const int width = residence.slot.Width();
    const int height = residence.slot.Height();
    // The margin repeats the edge, as clamping would.
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
    {
        const int sourceY = std::clamp(y - SlotUnit, 0, texture.StoredHeight() - 1);
        const Color32* source = &texture.colors[static_cast<std::size_t>(sourceY) * texture.StoredWidth()];
        Color32* row = &pixels[static_cast<std::size_t>(y) * width];
        std::fill_n(row, SlotUnit, source[0]);
        std::copy_n(source, texture.StoredWidth(), row + SlotUnit);
        std::fill(row + SlotUnit + texture.StoredWidth(), row + width, source[texture.StoredWidth() - 1]);
    }

    glBindTexture(GL_TEXTURE_2D, residence.page->handle);
    for (int level = 0; level < MipLevels; ++level)
    {
        if (level > 0)
        {
            HalvePixels(pixels, width >> (level - 1), height >> (level - 1));
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, residence.slot.left >> level, residence.slot.bottom >> level,
                        width >> level, height >> level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

} // namespace Platform
