#include "platform/graphics/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/console.h"
#include "platform/core/screen_changes.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/texture_store.h"

namespace Platform
{
namespace
{

void CheckSize(int width, int height)
{
    if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide)
    {
        throw std::invalid_argument("Invalid texture size " + std::to_string(width) + "x" + std::to_string(height));
    }
}

/// Into `colors`, whose memory is kept when it is already of the size, as for a video's frames.
void Unpack(std::span<const std::uint8_t> raw, std::size_t count, TextureFormat format, std::vector<Color32>& colors)
{
    colors.resize(count);
    const std::uint8_t* source = raw.data();
    if constexpr (sizeof(Color32) == 4)
    {
        if (format == TextureFormat::Rgba32)
        {
            // Their bytes are already in a colour's order, as a video's frames are.
            std::memcpy(colors.data(), source, count * sizeof(Color32));
            return;
        }
    }
    for (Color32& color : colors)
    {
        if (format == TextureFormat::Rgb24)
        {
            color = {source[0], source[1], source[2]};
            source += 3;
        }
        else
        {
            color = format == TextureFormat::Argb32 ? Color32(source[1], source[2], source[3], source[0])
                                                    : Color32(source[0], source[1], source[2], source[3]);
            source += 4;
        }
    }
}

/// Every texture, for the memory report.
class Census
{
public:
    static Census& Get()
    {
        static auto& census = *new Census;
        return census;
    }

    void Add(const Texture* texture)
    {
        const std::scoped_lock lock(mutex);
        living.insert(texture);
    }

    void Remove(const Texture* texture)
    {
        const std::scoped_lock lock(mutex);
        living.erase(texture);
    }

    template <class F>
    void ForEach(F visit)
    {
        const std::scoped_lock lock(mutex);
        for (const Texture* texture : living)
        {
            visit(*texture);
        }
    }

private:
    std::mutex mutex;
    std::unordered_set<const Texture*> living;
};

} // namespace

Texture::Texture(int width, int height, TextureFormat format, bool smallerCopies)
    : width(width), height(height), format(format), smallerCopies(smallerCopies)
{
    CheckSize(width, height);
    Census::Get().Add(this);
}

Texture::Texture(Bitmap bitmap)
{
    Load(std::move(bitmap));
    Census::Get().Add(this);
}

Texture::~Texture()
{
    Census::Get().Remove(this);
}

std::size_t Texture::WaitingBytes() const
{
    std::size_t waiting = colors.capacity() * sizeof(Color32) + bytes.capacity();
    if (residence)
    {
        for (const TextureResidence::Region& region : residence->pendingRegions)
        {
            waiting += region.coverage.capacity();
        }
    }
    return waiting;
}

TextureMemory Texture::MemoryInUse()
{
    TextureMemory memory{.gpu = TextureStore::GpuBytes()};
    Census::Get().ForEach([&memory](const Texture& texture) { memory.waiting += texture.WaitingBytes(); });
    return memory;
}

std::vector<TextureUse> Texture::Uses()
{
    std::vector<TextureUse> uses;
    Census::Get().ForEach([&uses](const Texture& texture) {
        uses.push_back({.name = texture.name,
                        .width = texture.width,
                        .height = texture.height,
                        .waiting = texture.WaitingBytes(),
                        .gpu = texture.residence ? texture.residence->bytes : 0});
    });
    std::ranges::sort(uses, std::greater{}, [](const TextureUse& use) { return use.waiting + use.gpu; });
    return uses;
}

const std::shared_ptr<Texture>& Texture::White()
{
    static const auto& white = *new std::shared_ptr(std::make_shared<Texture>(Bitmap(4, 4, {255, 255, 255})));
    return white;
}

bool Texture::Supports(TextureFormat format)
{
    // Every OpenGL ES 3 device reads ETC.
    if (format < TextureFormat::Dxt5 || format == TextureFormat::Etc1)
    {
        return true;
    }
    return format == TextureFormat::Dxt5 && TextureStore::SupportsDxt();
}

std::size_t Texture::RawSize(int width, int height, TextureFormat format)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const std::size_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format)
    {
    case TextureFormat::Alpha8:
        return w * h;
    case TextureFormat::Rgb24:
        return w * h * 3;
    case TextureFormat::Rgba32:
    case TextureFormat::Argb32:
        return w * h * 4;
    case TextureFormat::Dxt5:
        return blocks * 16;
    case TextureFormat::Etc1:
        return blocks * 8;
    case TextureFormat::PvrtcRgb2:
    case TextureFormat::PvrtcRgba2:
        return std::max<std::size_t>(w, 16) * std::max<std::size_t>(h, 8) / 4;
    case TextureFormat::PvrtcRgb4:
    case TextureFormat::PvrtcRgba4:
        return std::max<std::size_t>(w, 8) * std::max<std::size_t>(h, 8) / 2;
    }
    return 0;
}

bool Texture::LoadRawPixels(std::span<const std::uint8_t> raw)
{
    const std::size_t size = RawSize(width, height, format);
    if (raw.size() < size)
    {
        return false;
    }
    if (IsCompressed() || format == TextureFormat::Alpha8)
    {
        bytes.assign(raw.data(), raw.data() + size);
        opaqueCells.clear();
    }
    else
    {
        Unpack(raw, static_cast<std::size_t>(width) * height, format, colors);
        TakeColors(NewColors::Straight);
        return true;
    }
    AdoptPixels();
    return true;
}

std::span<std::uint8_t> Texture::PixelsToWrite()
{
    if (smallerCopies || format != TextureFormat::Rgba32 || HoldsReduced())
    {
        return {};
    }
    colors.resize(static_cast<std::size_t>(width) * height);
    static_assert(sizeof(Color32) == 4, "a colour is its four bytes");
    return {reinterpret_cast<std::uint8_t*>(colors.data()), colors.size() * sizeof(Color32)};
}

void Texture::TakeWrittenPixels(bool opaqueColors)
{
    if (!colors.empty())
    {
        TakeColors(opaqueColors ? NewColors::Opaque : NewColors::Premultiplied);
    }
}

bool Texture::GpuAloneHoldsPixels() const
{
    return !keepsPixels && !smallerCopies && format == TextureFormat::Rgba32 && colors.empty() && residence &&
           residence->handle != 0;
}

bool Texture::CanWriteRows() const
{
    return GpuAloneHoldsPixels() && GlContext::Window() && !GlContext::IsLent();
}

void Texture::WriteRows(int firstRow, int rows, std::span<const std::uint8_t> pixels)
{
    if (firstRow < 0 || rows < 0 || firstRow + rows > height ||
        pixels.size() < RawSize(width, rows, TextureFormat::Rgba32) || !CanWriteRows())
    {
        throw std::invalid_argument("The rows do not fit the texture, or it cannot take them");
    }
    TextureStore::WriteRows(*this, firstRow, rows, pixels.data());
}

void Texture::TakeWrittenRows(bool opaqueColors)
{
    opaque = opaqueColors;
    opaqueCells.clear();
    revision = NextRevision();
}

void Texture::TakeColors(NewColors kind)
{
    const bool inPlace = !smallerCopies && !HoldsReduced() && residence && residence->handle != 0;
    if (!inPlace)
    {
        storedWidth = 0;
        storedHeight = 0;
        residence.reset();
    }
    if (kind == NewColors::Straight)
    {
        PrepareColors();
    }
    else
    {
        // Opaque colours are their own premultiplied ones. Colours that come premultiplied are not looked at: such a
        // texture takes new pictures in place, and is not mapped for each.
        opaque = kind == NewColors::Opaque;
        opaqueCells.clear();
    }
    if (inPlace)
    {
        // The GPU texture is of this size already: its rows are written over when it is next drawn.
        residence->MarkRowsStale(0, height);
    }
    revision = NextRevision();
}

void Texture::Load(Bitmap bitmap)
{
    CheckSize(bitmap.width, bitmap.height);
    width = bitmap.width;
    height = bitmap.height;
    format = TextureFormat::Rgba32;
    colors = std::move(bitmap.pixels);
    bytes = {};
    AdoptPixels();
}

bool Texture::LoadImage(std::span<const std::uint8_t> encoded)
{
    std::optional<Bitmap> bitmap = DecodeImage(encoded);
    if (bitmap)
    {
        Load(std::move(*bitmap));
    }
    return bitmap.has_value();
}

bool Texture::LoadImageWithoutFinestLevel(std::span<const std::uint8_t> encoded)
{
    // Halving pairs of rows while they come in gives what DropFinestLevel would make of the whole picture.
    int pictureWidth = 0;
    int pictureHeight = 0;
    int rowsRead = 0;
    bool allOpaque = true;
    std::vector<Color32> halved;
    std::vector<Color32> pair;
    std::vector<bool> cells;
    int columns = 0;
    const auto onSize = [&](int w, int h) {
        if (!CanDropFinestLevel(w, h))
        {
            return false;
        }
        pictureWidth = w;
        pictureHeight = h;
        halved.resize(static_cast<std::size_t>(w / 2) * (h / 2));
        pair.resize(static_cast<std::size_t>(w) * 2);
        columns = (w + OpaqueCellSide - 1) / OpaqueCellSide;
        cells.assign(static_cast<std::size_t>(columns) * ((h + OpaqueCellSide - 1) / OpaqueCellSide), true);
        return true;
    };
    const auto onRow = [&](std::span<const Color32> row) {
        Color32* premultiplied = &pair[static_cast<std::size_t>(rowsRead % 2) * pictureWidth];
        // Rows come top first.
        const std::size_t cellRow = static_cast<std::size_t>(pictureHeight - 1 - rowsRead) / OpaqueCellSide * columns;
        for (std::size_t x = 0; x < row.size(); ++x)
        {
            const Color32 color = row[x];
            if (color.a != 255)
            {
                allOpaque = false;
                cells[cellRow + x / OpaqueCellSide] = false;
            }
            *premultiplied++ = color.a == 255 ? color : color.a == 0 ? Color32(0, 0, 0, 0) : color.Premultiplied();
        }
        if (rowsRead++ % 2 == 0)
        {
            return;
        }
        // Rows come top first, and the texture keeps the bottom one first.
        const int storedRow = (pictureHeight - rowsRead) / 2;
        const Color32* upper = pair.data();
        const Color32* lower = upper + pictureWidth;
        Color32* target = &halved[static_cast<std::size_t>(storedRow) * (pictureWidth / 2)];
        for (int x = 0; x < pictureWidth; x += 2, upper += 2, lower += 2)
        {
            const auto mean = [=](std::uint8_t Color32::* channel) {
                return static_cast<std::uint8_t>(
                    (lower[0].*channel + lower[1].*channel + upper[0].*channel + upper[1].*channel + 2) / 4);
            };
            *target++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    };

    switch (DecodePngRows(encoded, onSize, onRow))
    {
    case RowDecoding::Failed:
        return false;
    case RowDecoding::Declined:
        if (!LoadImage(encoded))
        {
            return false;
        }
        DropFinestLevel();
        return true;
    case RowDecoding::Decoded:
        break;
    }
    width = pictureWidth;
    height = pictureHeight;
    format = TextureFormat::Rgba32;
    colors = std::move(halved);
    bytes = {};
    opaque = allOpaque;
    cellColumns = columns;
    opaqueCells = allOpaque ? std::vector<bool>() : std::move(cells);
    storedWidth = width / 2;
    storedHeight = height / 2;
    residence.reset();
    revision = NextRevision();
    return true;
}

bool Texture::LoadHalvedImage(std::span<const std::uint8_t> encoded)
{
    std::optional<Bitmap> bitmap = DecodePng(encoded);
    return bitmap && LoadHalvedImage(std::move(*bitmap));
}

bool Texture::LoadHalvedImage(Bitmap bitmap)
{
    if (bitmap.width > MaxImageSide / 2 || bitmap.height > MaxImageSide / 2)
    {
        return false;
    }
    const int wholeWidth = bitmap.width * 2;
    const int wholeHeight = bitmap.height * 2;
    return LoadReducedImage(std::move(bitmap), wholeWidth, wholeHeight);
}

bool Texture::LoadReducedImage(Bitmap bitmap, int wholeWidth, int wholeHeight)
{
    if (wholeWidth > MaxImageSide || wholeHeight > MaxImageSide || !CanDropFinestLevel(wholeWidth, wholeHeight) ||
        bitmap.width < 1 || bitmap.height < 1 || bitmap.width * 2 > wholeWidth || bitmap.height * 2 > wholeHeight ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height)
    {
        return false;
    }
    width = wholeWidth;
    height = wholeHeight;
    storedWidth = bitmap.width;
    storedHeight = bitmap.height;
    format = TextureFormat::Rgba32;
    colors = std::move(bitmap.pixels);
    bytes = {};
    opaque = std::ranges::all_of(colors, [](Color32 color) { return color.a == 255; });
    opaqueCells.clear();
    if (!opaque)
    {
        ResetOpaqueCells();
        MarkTranslucentStored();
    }
    residence.reset();
    revision = NextRevision();
    return true;
}

void Texture::MarkTranslucentStored()
{
    // Each stored pixel stands for a few of the whole picture's a side, and all the cells that those touch are marked.
    // The cells of a run of translucent pixels in a row join up, so that each run marks one span of cells a row of
    // them, rather than each pixel its own: an atlas is mostly clear between its pictures.
    const auto firstCell = [](int stored, int whole, int storedSide) {
        return stored * whole / storedSide / OpaqueCellSide;
    };
    const auto lastCell = [](int stored, int whole, int storedSide) {
        return (std::min(whole, ((stored + 1) * whole + storedSide - 1) / storedSide) - 1) / OpaqueCellSide;
    };
    for (int y = 0; y < storedHeight; ++y)
    {
        const Color32* row = &colors[static_cast<std::size_t>(y) * storedWidth];
        const int lowestCellRow = firstCell(y, height, storedHeight);
        const int highestCellRow = lastCell(y, height, storedHeight);
        for (int x = 0; x < storedWidth;)
        {
            if (row[x].a == 255)
            {
                ++x;
                continue;
            }
            const int start = x;
            while (x < storedWidth && row[x].a != 255)
            {
                ++x;
            }
            const int left = firstCell(start, width, storedWidth);
            const auto span = static_cast<std::size_t>(lastCell(x - 1, width, storedWidth) - left + 1);
            for (int cellRow = lowestCellRow; cellRow <= highestCellRow; ++cellRow)
            {
                std::fill_n(opaqueCells.begin() + static_cast<std::ptrdiff_t>(cellRow) * cellColumns + left, span,
                            false);
            }
        }
    }
}

int Texture::ReducedSide(int wholeSide, float scale)
{
    // Whole multiples of four keep the smaller copies that the GPU makes of it of whole sides.
    constexpr int Step = 4;
    const auto steps = static_cast<int>(std::lround(static_cast<float>(wholeSide) * scale / Step));
    return std::clamp(steps * Step, std::min(Step, wholeSide / 2), wholeSide / 2);
}

void Texture::HoldReduced(float scale)
{
    if (!HoldsReduced() || colors.empty() || residence)
    {
        return;
    }
    const int toWidth = ReducedSide(width, scale);
    const int toHeight = ReducedSide(height, scale);
    if (toWidth >= storedWidth && toHeight >= storedHeight)
    {
        return;
    }
    Bitmap reduced;
    reduced.width = std::min(toWidth, storedWidth);
    reduced.height = std::min(toHeight, storedHeight);
    reduced.pixels = ReducedPixels(colors, storedWidth, storedHeight, reduced.width, reduced.height);
    colors = std::vector<Color32>();
    LoadReducedImage(std::move(reduced), width, height);
}

void Texture::SetFinerSource(FinerSource source)
{
    finerSource = std::move(source);
}

void Texture::CompactSharedPages()
{
    TextureStore::CompactPages();
}

void Texture::HoldFinerEverywhere()
{
    // Outside the census's lock, as a source may make textures of its own.
    std::vector<Texture*> held;
    Census::Get().ForEach([&held](const Texture& texture) {
        if (texture.finerSource)
        {
            held.push_back(const_cast<Texture*>(&texture));
        }
    });
    for (Texture* texture : held)
    {
        if (!texture->finerSource(*texture))
        {
            texture->finerSource = nullptr;
        }
    }
    ScreenChanges::Mark();
    Console::Log("Read " + std::to_string(held.size()) + " pictures again for a taller picture");
}

void Texture::UploadAhead() const
{
    if (GlContext::Window())
    {
        TextureStore::UploadAhead(*this);
    }
}

void Texture::FillUnusedRegion(int x, int y, int regionWidth, int regionHeight, std::span<const std::uint8_t> coverage)
{
    if (format != TextureFormat::Alpha8 || x < 0 || y < 0 || x + regionWidth > width || y + regionHeight > height ||
        coverage.size() < RawSize(regionWidth, regionHeight, format))
    {
        throw std::invalid_argument("The region does not fit the texture");
    }
    const std::size_t regionBytes = RawSize(regionWidth, regionHeight, format);
    if (bytes.empty() && residence && residence->handle != 0)
    {
        // On the GPU already, which alone holds the pixels.
        residence->pendingRegions.push_back(
            {{x, y, x + regionWidth, y + regionHeight}, {coverage.begin(), coverage.begin() + regionBytes}});
        return;
    }
    // Held in main memory until it first goes up, up to the highest row written: the rows above are clear.
    bytes.resize(std::max(bytes.size(), RawSize(width, y + regionHeight, format)));
    for (int row = 0; row < regionHeight; ++row)
    {
        std::memcpy(&bytes[(y + row) * width + x], &coverage[row * regionWidth], regionWidth);
    }
    if (residence)
    {
        residence->MarkRowsStale(y, y + regionHeight);
    }
}

bool Texture::CanDropFinestLevel(int width, int height)
{
    constexpr int SmallestSide = 64;
    return std::min(width, height) >= SmallestSide && width % 2 == 0 && height % 2 == 0;
}

void Texture::DropFinestLevel()
{
    if (!smallerCopies || colors.empty() || residence || HoldsReduced() || !CanDropFinestLevel(width, height))
    {
        return;
    }
    HalvePixels(colors, width, height);
    storedWidth = width / 2;
    storedHeight = height / 2;
    colors = std::vector<Color32>(colors.begin(), colors.begin() + StoredWidth() * StoredHeight());
    revision = NextRevision();
}

void Texture::SetFilter(FilterMode value)
{
    if (std::exchange(filter, value) != value)
    {
        revision = NextRevision();
    }
}

void Texture::SetWrap(WrapMode value)
{
    if (std::exchange(wrap, value) != value)
    {
        revision = NextRevision();
    }
}

void Texture::AdoptPixels()
{
    storedWidth = 0;
    storedHeight = 0;
    PrepareColors();
    residence.reset();
    revision = NextRevision();
}

void Texture::PrepareColors()
{
    // Most pictures, and a video's every frame, are opaque: one pass that combines the alphas, without a branch, finds
    // it several pixels at a time.
    static_assert(sizeof(Color32) == 4 && offsetof(Color32, a) == 3 && std::endian::native == std::endian::little);
    std::uint32_t alphas = 0xff00'0000U;
    for (const Color32& color : colors)
    {
        std::uint32_t word = 0;
        std::memcpy(&word, &color, sizeof word);
        alphas &= word;
    }
    opaque = !colors.empty();
    opaqueCells.clear();
    if (alphas == 0xff00'0000U)
    {
        return;
    }
    opaque = false;
    // A texture that takes new pictures in place, as a video's frames, is not mapped for each.
    const bool mapped = smallerCopies && colors.size() == static_cast<std::size_t>(width) * height;
    if (mapped)
    {
        ResetOpaqueCells();
    }
    Color32* color = colors.data();
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x, ++color)
        {
            if (color->a != 255)
            {
                *color = color->a == 0 ? Color32(0, 0, 0, 0) : color->Premultiplied();
                if (mapped)
                {
                    MarkTranslucent(x, y);
                }
            }
        }
    }
}

void Texture::ResetOpaqueCells()
{
    cellColumns = (width + OpaqueCellSide - 1) / OpaqueCellSide;
    const int rows = (height + OpaqueCellSide - 1) / OpaqueCellSide;
    opaqueCells.assign(static_cast<std::size_t>(cellColumns) * rows, true);
}

namespace
{

/// Cells of a grid, as a box of whole cells.
struct CellBox
{
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    int Area() const { return (right - left) * (top - bottom); }
};

/// The largest box of opaque cells inside `within`: row by row, each column's run of opaque cells ending in the row
/// makes a bar, and the largest rectangle under the bars is found with a stack of rising bars.
CellBox LargestOpaqueBox(const std::vector<bool>& cells, int columns, const CellBox& within)
{
    const int width = within.right - within.left;
    // Kept from call to call: a window's first frame asks this of each of its sprites.
    thread_local std::vector<int> heights;
    thread_local std::vector<int> rising;
    heights.assign(static_cast<std::size_t>(width) + 1, 0);
    CellBox best;
    for (int row = within.bottom; row < within.top; ++row)
    {
        const std::size_t first = static_cast<std::size_t>(row) * columns + within.left;
        for (int column = 0; column < width; ++column)
        {
            heights[column] = cells[first + column] ? heights[column] + 1 : 0;
        }
        rising.clear();
        for (int column = 0; column <= width; ++column)
        {
            // The bar past the last column is 0, which ends every rectangle still open.
            while (!rising.empty() && heights[rising.back()] >= heights[column])
            {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int start = rising.empty() ? 0 : rising.back() + 1;
                const CellBox candidate{within.left + start, row + 1 - height, within.left + column, row + 1};
                if (candidate.Area() > best.Area())
                {
                    best = candidate;
                }
            }
            rising.push_back(column);
        }
    }
    return best;
}

} // namespace

Rect Texture::OpaqueRectWithin(const Rect& uv) const
{
    const Rect area = Rect::FromCorners({uv.x * width, uv.y * height}, {uv.XMax() * width, uv.YMax() * height})
                          .Intersection({0, 0, static_cast<float>(width), static_cast<float>(height)});
    if (area.IsEmpty() || IsCompressed() || format == TextureFormat::Alpha8)
    {
        return {};
    }
    Rect found = area;
    if (!opaque)
    {
        if (opaqueCells.empty())
        {
            return {};
        }
        constexpr auto side = static_cast<float>(OpaqueCellSide);
        const CellBox within{static_cast<int>(std::ceil(area.x / side)), static_cast<int>(std::ceil(area.y / side)),
                             static_cast<int>(std::floor(area.XMax() / side)),
                             static_cast<int>(std::floor(area.YMax() / side))};
        if (within.right <= within.left || within.top <= within.bottom)
        {
            return {};
        }
        const CellBox box = LargestOpaqueBox(opaqueCells, cellColumns, within);
        // Filtering reads the next pixel of the level it samples, up to the second finest, whose pixels each stand
        // for two a side of the finest, or a little more where a side is odd; and a texture coordinate may come a
        // little off at a pixel's centre.
        // A stored pixel stands for this many of the whole picture's a side.
        const float spread = std::ceil(static_cast<float>(width) / static_cast<float>(StoredWidth()));
        const float reach = static_cast<float>(filter == FilterMode::Point ? 1 : OpaqueReach) * spread;
        found = Rect::FromCorners({box.left * side + reach, box.bottom * side + reach},
                                  {box.right * side - reach, box.top * side - reach});
        if (found.IsEmpty())
        {
            return {};
        }
    }
    return {found.x / width, found.y / height, found.width / width, found.height / height};
}

bool Texture::SamplesNearFinestLevel(Vector2 uvPerPixel) const
{
    if (!smallerCopies || filter == FilterMode::Point)
    {
        return true;
    }
    // The shaders take the larger of the two levels around the size on screen: up to four stored pixels a pixel of the
    // picture read one of the two finest. This keeps clear of that.
    constexpr float nearReach = 3;
    return std::max(std::abs(uvPerPixel.x) * StoredWidth(), std::abs(uvPerPixel.y) * StoredHeight()) <= nearReach;
}

} // namespace Platform
