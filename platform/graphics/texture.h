#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/revision.h"
#include "platform/math/rect.h"

namespace Platform
{

struct TextureResidence;

enum class TextureFormat
{
    Alpha8, ///< Coverage only; drawn as white.
    Rgb24,
    Rgba32,
    Argb32,
    Dxt5,
    Etc1,
    PvrtcRgb2,
    PvrtcRgba2,
    PvrtcRgb4,
    PvrtcRgba4,
};

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear,
};

enum class WrapMode
{
    Clamp,
    Repeat,
};

/// What the textures hold. A software renderer keeps the GPU's copies in main memory too.
struct TextureMemory
{
    std::size_t waiting = 0; ///< Pixels in main memory: those not on the GPU yet, and small ones kept for its pages.
    std::size_t gpu = 0;     ///< Textures, their smaller copies, the shared pages and what is drawn into.
};

/// One texture's share of TextureMemory, for finding what holds the most.
struct TextureUse
{
    std::string name;
    int width = 0;
    int height = 0;
    std::size_t waiting = 0;
    std::size_t gpu = 0; ///< Of its own GPU texture; a page's copies count with the page.
};

/// Pixels to draw with. A texture needs no GPU until it is first drawn. Pixels come in with straight alpha and the
/// bottom row first.
///
/// The renderer makes half- and quarter-size copies of every smooth uncompressed texture, so sprites that share one
/// should lie four pixels apart. It copies small clamped textures into shared pages, where they batch.
///
/// A texture made without those copies, as a video's frame is, keeps its pixels and its GPU texture: new pixels of its
/// size are written over the GPU's copy in place when it is next drawn. One whose pixels change seldom may let them go
/// once the GPU has them.
class Texture : public virtual Object
{
public:
    /// Transparent until pixels are loaded. Throws std::invalid_argument for a side outside 1 to MaxImageSide.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba32, bool smallerCopies = true);
    explicit Texture(Bitmap bitmap);
    ~Texture() override;

    /// The opaque white texture that is drawn where none is given.
    static const std::shared_ptr<Texture>& White();

    static bool Supports(TextureFormat format);

    /// What all textures hold now. On the main thread.
    static TextureMemory MemoryInUse();
    /// Every texture's share, largest first. On the main thread.
    static std::vector<TextureUse> Uses();

    /// How many bytes LoadRawPixels takes.
    static std::size_t RawSize(int width, int height, TextureFormat format);

    /// Replaces the pixels. Surplus bytes are ignored; false, with nothing changed, when there are too few. A texture
    /// without smaller copies takes them into the memory it already has.
    bool LoadRawPixels(std::span<const std::uint8_t> bytes);

    /// The memory of an RGBA texture without smaller copies, for its next pixels to be written straight into, as
    /// LoadRawPixels would copy them there; empty for other textures. It stays at its address while the texture
    /// keeps its size and its pixels.
    std::span<std::uint8_t> PixelsToWrite();
    /// Takes what was written into PixelsToWrite, as LoadRawPixels takes new pixels: colours already multiplied by
    /// their alpha, and every alpha 255 when `opaque`.
    void TakeWrittenPixels(bool opaque);
    /// Has a texture without smaller copies keep its pixels only until the GPU has them, for pixels that are written
    /// whole each time: PixelsToWrite then takes memory for the next ones, or WriteRows writes them to the GPU.
    void LetPixelsGoOnceUploaded() { keepsPixels = false; }
    /// Whether the GPU alone holds the pixels of such a texture, having taken them.
    bool GpuAloneHoldsPixels() const;
    /// Whether new pixels can go straight to the GPU's copy now, by WriteRows: while the GPU alone holds them and this
    /// thread has the GPU.
    bool CanWriteRows() const;
    /// Writes `rows` rows from `firstRow` upward over the GPU's copy at once, bottom row first, their colours
    /// multiplied by their alpha: for a picture replaced whole, a band at a time, many times a second, as a video's
    /// frames, with no copy of it in main memory. Only while CanWriteRows.
    void WriteRows(int firstRow, int rows, std::span<const std::uint8_t> pixels);
    /// Tells that WriteRows has written the whole picture anew, and whether every alpha is 255.
    void TakeWrittenRows(bool opaque);

    /// Replaces size, format and pixels.
    void Load(Bitmap bitmap);

    /// Replaces size, format and pixels with a PNG or JPEG picture. False, with nothing changed, for other bytes.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    /// LoadImage and DropFinestLevel together. A plain PNG picture is halved as it is read, so that the whole of it is
    /// never in memory at once.
    bool LoadImageWithoutFinestLevel(std::span<const std::uint8_t> bytes);

    /// What LoadImageWithoutFinestLevel makes of a picture, from a PNG picture of that result: half the size, its
    /// colours already multiplied by alpha. The texture keeps twice the picture's size. False, with nothing changed,
    /// for other bytes or a picture that halving could not have made.
    bool LoadHalvedImage(std::span<const std::uint8_t> bytes);
    /// The same from the decoded halved picture.
    bool LoadHalvedImage(Bitmap bitmap);
    /// A picture of `wholeWidth` x `wholeHeight` held at the bitmap's size, at most half of that a side, its colours
    /// already multiplied by alpha, as ReducedPixels makes them of a halved copy. The texture keeps the whole size.
    /// False, with nothing changed, for a bitmap larger than that.
    bool LoadReducedImage(Bitmap bitmap, int wholeWidth, int wholeHeight);

    /// The side that a picture's is held at for `scale` of it, from a pixel to half of the side.
    static int ReducedSide(int wholeSide, float scale);
    /// Keeps a texture without its finest level at `scale` of its size a side, when that is smaller than what it holds:
    /// for a picture never drawn with more pixels than that. Does nothing to a texture held whole or already drawn.
    void HoldReduced(float scale);

    /// Reads the picture of a texture held reduced again for the picture that art is held for now, and gives whether
    /// it may be asked to again, for a taller one still.
    using FinerSource = std::function<bool(Texture& texture)>;
    void SetFinerSource(FinerSource source);
    /// Has each texture with a finer source read its picture again, as when the picture has grown taller than the art
    /// was held for.
    static void HoldFinerEverywhere();

    /// Moves the small textures of each full-sized page that they share on the GPU onto a page of half its size where
    /// they all fit, as once a scene's textures have gone: a page only grows as textures join it. Between frames.
    static void CompactSharedPages();

    /// Puts a texture too large to share a page on the GPU now rather than when it is first drawn, so that its upload
    /// can have a frame of its own. Does nothing to a smaller one, or before anything has been drawn.
    void UploadAhead() const;

    /// Writes a part of an Alpha8 texture that nothing has been drawn from yet, as when a glyph joins its page. Main
    /// memory and the GPU hold such a texture only up to the highest row written so far, or a little more.
    void FillUnusedRegion(int x, int y, int width, int height, std::span<const std::uint8_t> coverage);

    /// Keeps only the half-size copy of a picture that is never drawn larger than that, in a quarter of the memory. Its
    /// size stays what it was. Does nothing to a texture that is tiny, of an odd size, compressed or already drawn.
    void DropFinestLevel();

    /// What is kept of the picture a side: its size, or less for one held without its finest level.
    int StoredWidth() const { return HoldsReduced() ? storedWidth : width; }
    int StoredHeight() const { return HoldsReduced() ? storedHeight : height; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode value);
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value);

    bool IsCompressed() const { return format >= TextureFormat::Dxt5; }
    bool HasSmallerCopies() const { return smallerCopies; }

    /// Keeps a texture small enough to share a page in a GPU texture of its own, as a large picture is: for a small
    /// stand-in that is to be drawn as a large picture would be. Before it is first drawn.
    void KeepApart() { apart = true; }
    bool IsKeptApart() const { return apart; }

    /// True when no pixel lets anything through, so that the texture can be drawn without blending.
    bool IsOpaque() const { return opaque; }

    /// The largest rectangle inside `uv`, in texture coordinates, that the texture fills with opaque pixels, far
    /// enough from any other for the filter not to reach them at its two finest levels. Found to within a few pixels;
    /// empty when there is none, for a texture that keeps no colours of its own and for one without smaller copies.
    Rect OpaqueRectWithin(const Rect& uv) const;

    /// True when a drawing that crosses this much of the texture per pixel of the picture samples no level coarser
    /// than those that OpaqueRectWithin allows for.
    bool SamplesNearFinestLevel(Vector2 uvPerPixel) const;

    Revision CurrentRevision() const { return revision; }

private:
    friend class TextureStore;

    static bool CanDropFinestLevel(int width, int height);
    /// What main memory holds of its pixels, beside the GPU's copy.
    std::size_t WaitingBytes() const;
    void AdoptPixels();
    /// How new colours stand.
    enum class NewColors
    {
        Straight,
        Premultiplied,
        Opaque,
    };
    /// New pixels in `colors`: written over the GPU's copy where it has one of the size.
    void TakeColors(NewColors kind);
    /// Premultiplies the colours and finds whether they are opaque, and where.
    void PrepareColors();
    /// Makes every cell of the picture's size opaque until marked otherwise.
    void ResetOpaqueCells();
    /// Marks the cell that holds the pixel as letting light through, in pixels of the whole picture.
    void MarkTranslucent(int x, int y)
    {
        opaqueCells[static_cast<std::size_t>(y / OpaqueCellSide) * cellColumns + x / OpaqueCellSide] = false;
    }
    /// Marks every cell that a translucent stored pixel of a texture held reduced stands for as letting light through.
    void MarkTranslucentStored();
    bool HoldsReduced() const { return storedWidth != 0; }

    std::string name;
    int width = 0;
    int height = 0;
    /// What is kept of a picture held smaller than its size; none when it is held whole.
    int storedWidth = 0;
    int storedHeight = 0;
    TextureFormat format = TextureFormat::Rgba32;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    bool opaque = false;
    /// Where the picture is opaque, in squares of this many of its whole-size pixels a side, rows from the bottom:
    /// those whose every pixel is. None until colours come, and where only the whole is opaque.
    static constexpr int OpaqueCellSide = 4;
    /// How far, in stored pixels, filtering reads from a pixel's coordinate at the two finest levels, and a little
    /// more.
    static constexpr int OpaqueReach = 7;
    /// A bit a cell: every texture that lets light through keeps one, for as long as it lives.
    std::vector<bool> opaqueCells;
    int cellColumns = 0;
    bool smallerCopies = true;
    bool keepsPixels = true;
    bool apart = false;
    FinerSource finerSource;
    Revision revision = NextRevision();

    // What waits for upload: premultiplied colours, or coverage or compressed blocks. A large texture gives them up
    // once the GPU has them.
    mutable std::vector<Color32> colors;
    mutable std::vector<std::uint8_t> bytes;
    mutable std::unique_ptr<TextureResidence> residence;
};

} // namespace Platform
