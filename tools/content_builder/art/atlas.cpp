#include "tools/content_builder/art/atlas.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <stb_rect_pack.h>

namespace Content
{

namespace
{

constexpr int SmallestAtlas = 64;
constexpr int LargestAtlas = 2048;
/// Each sprite's edge is repeated this far, so that its neighbours do not show when it is drawn small.
constexpr int Padding = 4;
/// An atlas is cut to its sprites in steps of this, so that its halved copy and that copy's two smaller mipmaps keep
/// whole sides.
constexpr int SideStep = 32;

struct Placement
{
    const Sprite* sprite;
    glm::ivec2 corner;
};

struct Atlas
{
    glm::ivec2 size;
    std::vector<Placement> placements;
};

/// Places as many of the sprites as fit.
Atlas Fill(glm::ivec2 size, const std::vector<const Sprite*>& sprites)
{
    std::vector<stbrp_rect> rects;
    for (const Sprite* sprite : sprites)
    {
        // Whole multiples of the padding keep every sprite on the grid of the smaller mipmaps.
        const glm::ivec2 room = (sprite->size + 3 * Padding - 1) / Padding * Padding;
        rects.push_back({.w = room.x, .h = room.y});
    }
    std::vector<stbrp_node> nodes(size.x);
    stbrp_context context;
    stbrp_init_target(&context, size.x, size.y, nodes.data(), size.x);
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    Atlas atlas{size};
    glm::ivec2 used(0);
    for (size_t index = 0; index < rects.size(); ++index)
    {
        if (rects[index].was_packed)
        {
            atlas.placements.push_back({sprites[index], glm::ivec2(rects[index].x, rects[index].y) + Padding});
            used = glm::max(used, glm::ivec2(rects[index].x + rects[index].w, rects[index].y + rects[index].h));
        }
    }
    // The packer fills from one corner: what lies beyond its sprites would be drawn from, and kept, for nothing.
    atlas.size = glm::min(size, glm::max(glm::ivec2(SmallestAtlas), (used + SideStep - 1) / SideStep * SideStep));
    return atlas;
}

/// The smallest atlas that holds all the sprites, or else the largest with some of them.
Atlas NextAtlas(const std::vector<const Sprite*>& sprites)
{
    for (glm::ivec2 size(SmallestAtlas);; (size.x == size.y ? size.x : size.y) *= 2)
    {
        Atlas atlas = Fill(size, sprites);
        if (atlas.placements.size() == sprites.size() || (size.y == LargestAtlas && !atlas.placements.empty()))
        {
            return atlas;
        }
        if (size.y == LargestAtlas)
        {
            return {sprites.front()->size, {{sprites.front(), {0, 0}}}};
        }
    }
}

Bytes Compose(const Atlas& atlas)
{
    Bitmap texture(atlas.size.x, atlas.size.y);
    for (const auto& [sprite, corner] : atlas.placements)
    {
        const Bitmap picture = DecodePng(sprite->png);
        const int margin = std::min(corner.x, Padding);
        for (int y = -margin; y < picture.height + margin; ++y)
        {
            for (int x = -margin; x < picture.width + margin; ++x)
            {
                texture.At(corner.x + x, corner.y + y) = picture.Nearest(x, y);
            }
        }
    }
    return EncodePng(texture);
}

std::string SpriteLine(const Sprite& sprite, glm::ivec2 corner)
{
    return fmt::format("{} {{Rect={} {} {} {}}}\n", sprite.name, corner.x, corner.y, sprite.size.x, sprite.size.y);
}

} // namespace

Entries PackAtlases(const std::vector<Sprite>& sprites, const Cache& cache)
{
    std::vector<const Sprite*> waiting;
    for (const Sprite& sprite : sprites)
    {
        waiting.push_back(&sprite);
    }

    Entries entries;
    for (int number = 0; !waiting.empty(); ++number)
    {
        const Atlas atlas = NextAtlas(waiting);
        std::string list;
        std::string pictures;
        for (const auto& [sprite, corner] : atlas.placements)
        {
            list += SpriteLine(*sprite, corner);
            pictures += Md5(sprite->png);
            std::erase(waiting, sprite);
        }
        // The game takes a list with a name of 18 characters or more for a translated one.
        const std::string name = fmt::format("atlas_{}", number);
        entries[name + ".png"] = cache.Get(fmt::format("{} {} {} {}", atlas.size.x, atlas.size.y, list, pictures),
                                           [&] { return Compose(atlas); });
        entries[name + ".sprites"] = list;
    }
    return entries;
}

Entries PackSingleSprites(const std::vector<Sprite>& sprites)
{
    Entries entries;
    for (const Sprite& sprite : sprites)
    {
        entries[sprite.name + ".png"] = sprite.png;
        entries[sprite.name + ".sprites"] = SpriteLine(sprite, {0, 0});
    }
    return entries;
}

void AddHalvedCopies(Entries& textures, const Cache& cache)
{
    constexpr std::string_view Extension = ".png";
    Entries copies;
    for (const auto& [name, png] : textures)
    {
        if (name.ends_with(Extension) && IsHalvable(PngSize(png)))
        {
            copies[name.substr(0, name.size() - Extension.size()) + ".half" + std::string(Extension)] =
                cache.Get("halved " + Md5(png), [&] { return HalvedPng(png); });
        }
    }
    textures.merge(copies);
}

Entries DescribeSprites(const std::vector<Sprite>& sprites)
{
    Entries entries;
    Json borders;
    for (const Sprite& sprite : sprites)
    {
        if (const auto& border = sprite.border)
        {
            borders[sprite.name][std::to_string(PixelsPerUnit)] = {
                {"x", border->x}, {"y", border->y}, {"z", border->z}, {"w", border->w}};
        }
        if (const auto& position = sprite.position)
        {
            entries[fmt::format("layouts@{}x.list", PixelsPerUnit)] +=
                fmt::format("{} {{Position={} {}}}\n", sprite.name, position->x, position->y);
        }
    }
    if (!borders.empty())
    {
        entries["borders.json"] = borders.dump();
    }
    return entries;
}

} // namespace Content
