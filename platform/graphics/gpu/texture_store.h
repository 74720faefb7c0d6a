#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/pixel_box.h"
#include "platform/graphics/revision.h"
#include "platform/math/vector.h"

namespace Platform
{

class Texture;
struct TexturePage;

/// Where a texture's pixels are on the GPU: in a texture of its own, on a shared page, or both.
struct TextureResidence
{
    TextureResidence() = default;
    TextureResidence(const TextureResidence&) = delete;
    ~TextureResidence();

    void MarkRowsStale(int first, int end) { staleRows = staleRows.Union({0, first, 1, end}); }

    /// Coverage written into a part of an Alpha8 texture that is on the GPU already, and whose pixels main memory no
    /// longer holds, as a glyph that joins its page: it goes up at the next draw.
    struct Region
    {
        PixelBox box;
        std::vector<std::uint8_t> coverage;
    };
    std::vector<Region> pendingRegions;

    unsigned handle = 0;
    std::size_t bytes = 0; ///< Of the texture of its own.
    /// The rows, from the bottom, that the GPU texture of a coverage page has: those written so far and at least one
    /// clear row above them, which the rows of the page above read as when sampled. Its whole height otherwise.
    int rows = 0;
    bool hasMipmaps = false;
    Revision sampledAs = 0; ///< The texture's revision when its filter and wrap mode were last set.
    PixelBox staleRows;
    std::shared_ptr<TexturePage> page;
    PixelBox slot;
    /// Whose copy is on the page.
    const Texture* texture = nullptr;
};

/// A GPU texture, and how to turn a texture's own coordinates into that one's.
struct TextureBinding
{
    unsigned handle = 0;
    Vector2 uvScale{1, 1};
    Vector2 uvOffset{0, 0};
    /// How many texels of the texture's finest level its own coordinates cross from 0 to 1.
    Vector2 texels{1, 1};
    /// Where its own coordinates' origin lies on the finest level of the bound texture, in texels: a whole number.
    Vector2 firstTexel{0, 0};
};

/// Puts textures on the GPU when they are first drawn. It needs a context and changes the bound texture.
class TextureStore
{
public:
    /// The texture by itself.
    static unsigned Own(const Texture& texture);

    /// The texture by itself, bound as a texture of a batch.
    static TextureBinding Alone(const Texture& texture);

    /// The texture's copy on a shared page if it is small, smooth and clamped; otherwise the texture by itself.
    static TextureBinding Shared(const Texture& texture);

    /// Puts a texture that is too large to share a page on the GPU now, ahead of its first drawing.
    static void UploadAhead(const Texture& texture);

    /// Makes a blank texture one that the GPU draws into, and gives its handle.
    static unsigned MakeDrawable(const Texture& texture);

    /// Lets go of the pages that have grown into larger ones since the last call, once what was painted from them has
    /// been drawn.
    static void ReleaseOutgrownPages();

    /// Moves the textures of each full-sized shared page onto a page of half its size when they all fit there, as once
    /// a scene's textures have gone: a page only grows as textures join it. Between frames only.
    static void CompactPages();
    /// Writes rows of RGBA pixels over the texture's own GPU copy, which it has.
    static void WriteRows(const Texture& texture, int firstRow, int rows, const std::uint8_t* pixels);

    /// Tells that the GPU has changed the texture's pixels.
    static void Touch(Texture& texture);

    static bool SupportsDxt();

    /// What the GPU holds of all textures and pages.
    static std::size_t GpuBytes();

private:
    static TextureResidence& ResidenceOf(const Texture& texture);
    static bool FitsPage(const Texture& texture);
    static void Upload(const Texture& texture, TextureResidence& residence);
    static void CopyToPage(const Texture& texture, TextureResidence& residence);
    /// Writes the texture's pixels and their smaller copies into its slot on its page.
    static void WriteToSlot(const Texture& texture, const TextureResidence& residence);
    /// Gives the texture a slot of that size on a page, growing a page that has no room left.
    static void FindSlot(const Texture& texture, int width, int height);
};

} // namespace Platform
