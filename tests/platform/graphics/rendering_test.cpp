#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/gpu/batcher.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/gpu/texture_store.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/post_pass.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/text/font.h"
#include "platform/graphics/text/glyph_mesh.h"
#include "platform/objects/frame.h"
#include "platform/os/random.h"
#include "tests/support/heap_count.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace Platform
{
namespace
{

using namespace Testing;

/// The copy that a pack keeps beside a picture, as a PNG picture: its colours multiplied by alpha, then halved.
std::vector<std::uint8_t> HalvedCopy(Bitmap copy)
{
    for (Color32& pixel : copy.pixels)
    {
        pixel = pixel.a == 0 ? Color32(0, 0, 0, 0) : pixel.Premultiplied();
    }
    HalvePixels(copy.pixels, copy.width, copy.height);
    copy.width /= 2;
    copy.height /= 2;
    copy.pixels.resize(static_cast<std::size_t>(copy.width) * copy.height);
    return EncodePng(copy);
}

class Rendering : public PlatformTest
{
protected:
    static SpriteRenderer& AddSquare(Color32 color, Vector2 position, int order = 0)
    {
        return AddSprite(SpriteOf(Bitmap(40, 40, color)), position, order);
    }

    static void AddSketch(std::function<void(DrawList&)> draw)
    {
        Node::Create("sketch").AddComponent<Sketch>(std::move(draw));
    }

    static Mesh Quad(const Rect& area)
    {
        Mesh mesh;
        mesh.AddQuad(area, {0, 0, 1, 1});
        return mesh;
    }

    static std::shared_ptr<Material> MaterialOf(const char* source)
    {
        return std::make_shared<Material>(std::make_shared<Shader>(source));
    }

    Camera& camera = AddScreenCamera();
};

TEST_F(Rendering, SpritesStandUprightAndBlendWithTheirTint)
{
    Bitmap bitmap(40, 40, Red);
    std::fill_n(bitmap.pixels.begin(), 40 * 20, Color32(0, 0, 255, 128));
    SpriteRenderer& sprite = AddSprite(SpriteOf(bitmap), {100, 100});
    camera.SetClear(CameraClear::SolidColor);
    camera.SetBackgroundColor(Green.ToColor());

    EXPECT_THAT(PixelAt(100, 139), IsColor(Red));
    EXPECT_THAT(PixelAt(139, 100), IsColor({0, 127, 128}));
    EXPECT_THAT(PixelAt(140, 100), IsColor(Green));

    sprite.SetColor({1, 1, 1, 0.5f});
    sprite.SetFlipY(true);
    EXPECT_THAT(PixelAt(100, 60), IsColor({128, 127, 0}));
}

TEST_F(Rendering, OrderGoesByCameraThenLayerThenOrderAndGroupsMoveAsOne)
{
    SpriteRenderer& red = AddSquare(Red, {0, 0}, 5);
    SpriteRenderer& green = AddSquare(Green, {0, 0}, 1);
    EXPECT_THAT(PixelAt(9, 9), IsColor(Red));

    Node& group = Node::Create("group");
    group.AddComponent<SortingGroup>().SetSortingOrder(-1);
    red.GetNode().SetParent(&group);
    EXPECT_THAT(PixelAt(9, 9), IsColor(Green));

    group.GetComponent<SortingGroup>()->SetSortingLayerName("SceneTop");
    EXPECT_THAT(PixelAt(9, 9), IsColor(Red));

    Camera& top = AddScreenCamera();
    top.SetDepth(1);
    top.SetCullingMask(1 << 3);
    camera.SetCullingMask(1);
    green.GetNode().SetLayer(3);
    EXPECT_THAT(PixelAt(9, 9), IsColor(Green));
}

TEST_F(Rendering, AViewportPlacesAndCutsThePictureAndConversionsAgree)
{
    camera.SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
    AddSquare(Red, {-20, 100});

    const Vector2 corner = camera.WorldToScreenPoint({0, 100});
    EXPECT_NEAR(Distance(corner, Vector2{270, 530}), 0, 0.01f);
    EXPECT_NEAR(Distance(camera.ScreenToWorldPoint(corner), Vector2{0, 100}), 0, 0.01f);
    EXPECT_THAT(PixelAt(272, 535), IsColor(Red));
    EXPECT_THAT(PixelAt(268, 535), IsColor(Black));
}

TEST_F(Rendering, SlicesKeepTheirBorderAndTilesRepeat)
{
    Bitmap bitmap(12, 12, Red);
    for (int y = 4; y < 8; ++y)
    {
        std::fill_n(&bitmap.At(4, y), 4, Blue);
    }
    const auto texture = std::make_shared<Texture>(bitmap);
    texture->SetFilter(FilterMode::Point);
    SpriteRenderer& sprite =
        AddSprite(std::make_shared<Sprite>(texture, Rect{0, 0, 12, 12}, Vector2{}, 1, Vector4{4, 4, 4, 4}), {});
    sprite.SetSize({100, 30});

    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_THAT(PixelAt(95, 25), IsColor(Blue));
    EXPECT_THAT(PixelAt(96, 25), IsColor(Red));

    sprite.SetDrawMode(SpriteDrawMode::Tiled);
    EXPECT_THAT(PixelAt(17, 17), IsColor(Blue));
    EXPECT_THAT(PixelAt(13, 17), IsColor(Red));
    EXPECT_THAT(PixelAt(101, 17), IsColor(Black));
}

TEST_F(Rendering, RawCompressedAndSeparateAlphaTexturesDraw)
{
    using Bytes = std::vector<std::uint8_t>;
    const auto textureOf = [](TextureFormat format, const Bytes& bytes) {
        const int side = format >= TextureFormat::Dxt5 ? 4 : 1;
        auto texture = std::make_shared<Texture>(side, side, format);
        EXPECT_FALSE(texture->LoadRawPixels(std::span(bytes).subspan(1)));
        EXPECT_TRUE(texture->LoadRawPixels(bytes));
        return texture;
    };
    SpriteRenderer& sprite = AddSprite(nullptr, {});
    const auto draw = [&sprite](const std::shared_ptr<Texture>& texture) {
        sprite.SetSprite(std::make_shared<Sprite>(texture, 0.1f));
        return PixelAt(1, 1);
    };

    EXPECT_THAT(draw(textureOf(TextureFormat::Argb32, {128, 255, 0, 0})), IsColor({128, 0, 0}));
    EXPECT_THAT(draw(textureOf(TextureFormat::Dxt5, {128, 128, 0, 0, 0, 0, 0, 0, 0x1f, 0, 0x1f, 0, 0, 0, 0, 0})),
                IsColor({0, 0, 128}));
    const auto green = textureOf(TextureFormat::Etc1, {0, 0xff, 0, 0, 0, 0, 0, 0});
    EXPECT_THAT(draw(green), IsColor(Green));

    sprite.SetMaterial(Material::BuiltIn("Sprites"));
    sprite.GetMaterial()->EnableKeyword(Material::SeparateAlphaKeyword);
    sprite.GetMaterial()->SetTexture(Material::AlphaTextureName, textureOf(TextureFormat::Rgb24, {64, 64, 64}));
    EXPECT_THAT(draw(green), IsColor({0, 64, 0}));
    EXPECT_FALSE(Texture::Supports(TextureFormat::PvrtcRgba4));
}

TEST_F(Rendering, ATextureWithoutSmallerCopiesTakesEachNewPictureInPlace)
{
    // One too large for a shared page, and one that would go onto a page if it had smaller copies.
    for (const auto& [width, height] : {std::pair{400, 300}, {40, 30}})
    {
        SCOPED_TRACE(width);
        const auto texture = std::make_shared<Texture>(width, height, TextureFormat::Rgba32, false);
        const auto fill = [&texture](Color32 color) {
            std::vector<std::uint8_t> bytes;
            for (int i = 0; i < texture->Width() * texture->Height(); ++i)
            {
                bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
            }
            EXPECT_TRUE(texture->LoadRawPixels(bytes));
        };
        fill(Red);
        Screenshot(1, Uniform::Expected);
        const std::size_t gpuBefore = Texture::MemoryInUse().gpu;
        SpriteRenderer& sprite = AddSprite(
            std::make_shared<Sprite>(texture, Rect::FromCorners({}, Vector2(width, height)), Vector2{0, 0}), {});
        EXPECT_THAT(PixelAt(5, 5), IsColor(Red));
        const TextureMemory drawn = Texture::MemoryInUse();
        const unsigned handle = TextureStore::Own(*texture);

        // Drawn smaller, it samples the picture itself, and the next picture replaces it in the same GPU texture.
        sprite.GetNode().SetLocalScale(Vector3::Uniform(0.5f));
        fill(Blue);
        EXPECT_THAT(PixelAt(5, 5), IsColor(Blue));
        fill(Green);
        EXPECT_THAT(PixelAt(5, 5), IsColor(Green));
        // Or written straight into the texture's memory, as a video's decoder does.
        const std::span<std::uint8_t> pixels = texture->PixelsToWrite();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height * 4);
        for (std::size_t at = 0; at < pixels.size(); at += 4)
        {
            std::ranges::copy(std::array<std::uint8_t, 4>{Blue.r, Blue.g, Blue.b, 255}, pixels.begin() + at);
        }
        const auto revision = texture->CurrentRevision();
        texture->TakeWrittenPixels(true);
        EXPECT_NE(texture->CurrentRevision(), revision);
        EXPECT_TRUE(texture->IsOpaque());
        EXPECT_THAT(PixelAt(5, 5), IsColor(Blue));
        EXPECT_EQ(TextureStore::Own(*texture), handle);
        EXPECT_EQ(Texture::MemoryInUse().gpu, drawn.gpu);
        EXPECT_EQ(Texture::MemoryInUse().waiting, drawn.waiting);
        EXPECT_EQ(drawn.gpu - gpuBefore, static_cast<std::size_t>(width) * height * 4) << "no smaller copies";
        sprite.GetNode().Destroy();
    }
    EXPECT_TRUE(Texture(40, 30).PixelsToWrite().empty()) << "smaller copies are made from what is loaded";
}

TEST_F(Rendering, ALargeTextureGoesUpWholeAndGivesUpItsPixelsInMainMemory)
{
    // Rows that are not a whole number of the bands it goes up in, each pixel its own colour.
    RandomGenerator dice(7);
    Bitmap bitmap(400, 330);
    for (Color32& pixel : bitmap.pixels)
    {
        pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256));
    }
    std::vector<std::uint8_t> raw;
    for (const Color32 pixel : bitmap.pixels)
    {
        raw.insert(raw.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    // The same pixels in a texture without smaller copies, which keeps them and goes up in one piece.
    const auto whole = std::make_shared<Texture>(bitmap.width, bitmap.height, TextureFormat::Rgba32, false);
    ASSERT_TRUE(whole->LoadRawPixels(raw));
    const auto banded = std::make_shared<Texture>(bitmap);
    banded->SetName("banded");
    const auto waiting = [] {
        const std::vector<TextureUse> uses = Texture::Uses();
        const auto use = std::ranges::find(uses, std::string("banded"), &TextureUse::name);
        return use == uses.end() ? std::size_t{0} : use->waiting;
    };
    SpriteRenderer& sprite = AddSprite(nullptr, {});
    const auto drawn = [&sprite, &bitmap](const std::shared_ptr<Texture>& texture) {
        sprite.SetSprite(std::make_shared<Sprite>(texture, Rect::FromCorners({}, Vector2(bitmap.width, bitmap.height)),
                                                  Vector2{0, 0}));
        return Screenshot();
    };

    EXPECT_EQ(waiting(), raw.size());
    EXPECT_TRUE(drawn(banded).pixels == drawn(whole).pixels);
    EXPECT_EQ(waiting(), 0u);
}

/// Noise, which any other filtering or level than the one expected would change.
Bitmap OpaqueNoise(int width, int height, int seed)
{
    RandomGenerator dice(seed);
    Bitmap noise(width, height);
    for (Color32& pixel : noise.pixels)
    {
        pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256));
    }
    return noise;
}

/// A texture that keeps its pixels as they are, without smaller copies.
std::shared_ptr<Texture> PlainTexture(const Bitmap& bitmap)
{
    std::vector<std::uint8_t> raw;
    for (const Color32 pixel : bitmap.pixels)
    {
        raw.insert(raw.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    auto texture = std::make_shared<Texture>(bitmap.width, bitmap.height, TextureFormat::Rgba32, false);
    EXPECT_TRUE(texture->LoadRawPixels(raw));
    return texture;
}

TEST_F(Rendering, ASmallerCopyIsWhatTheGpuDrawsOfThePictureFilteredToItsSize)
{
    // Even sides average four pixels; odd ones weigh those around where each pixel's centre falls.
    for (const auto& [width, height] : {std::pair{64, 40}, {65, 41}, {7, 3}, {1, 5}})
    {
        const Bitmap noise = OpaqueNoise(width, height, width);
        const std::vector<Color32> copy = SmallerCopy::Of(noise.pixels, width, height);
        RenderTarget target(std::max(width / 2, 1), std::max(height / 2, 1));
        target.Blit(*PlainTexture(noise));
        const Bitmap drawn = target.Read();

        ASSERT_EQ(copy.size(), drawn.pixels.size());
        for (std::size_t i = 0; i < copy.size(); ++i)
        {
            ASSERT_THAT(copy[i], IsColor(drawn.pixels[i])) << width << " x " << height << ", pixel " << i;
        }
    }
}

TEST_F(Rendering, ShrunkTexturesDrawFromTheSmallerCopiesMadeForThem)
{
    // A large picture of odd sides, whose rows are wider than a page of memory and go up in bands that the half-size
    // copy reads across, and a small repeated one, which has a texture of its own.
    SpriteRenderer& sprite = AddSprite(nullptr, {10, 10});
    const auto drawn = [&sprite](const std::shared_ptr<Texture>& shown, Vector2 scale) {
        sprite.SetSprite(std::make_shared<Sprite>(
            shown, Rect::FromCorners({}, Vector2(shown->Width(), shown->Height())), Vector2{0, 0}));
        sprite.GetNode().SetLocalScale({scale.x, scale.y, 1});
        return Screenshot();
    };
    for (const auto& [width, height, wrap] : {std::tuple{1201, 331, WrapMode::Clamp}, {150, 97, WrapMode::Repeat}})
    {
        const Bitmap noise = OpaqueNoise(width, height, height);
        const auto texture = std::make_shared<Texture>(noise);
        texture->SetWrap(wrap);
        // A third of the size reads the half-size copy, and a sixth the quarter-size one: each drawn as the copy
        // itself, without smaller copies, over the same pixels of the screen.
        Bitmap level = noise;
        for (const float shrink : {3.0f, 6.0f})
        {
            Bitmap smaller(std::max(level.width / 2, 1), std::max(level.height / 2, 1));
            smaller.pixels = SmallerCopy::Of(level.pixels, level.width, level.height);
            level = std::move(smaller);
            const Vector2 scale{static_cast<float>(width) / (shrink * static_cast<float>(level.width)),
                                static_cast<float>(height) / (shrink * static_cast<float>(level.height))};
            const auto copy = PlainTexture(level);
            copy->SetWrap(wrap);
            const Bitmap mipmapped = drawn(texture, {1 / shrink, 1 / shrink});
            const Bitmap plain = drawn(copy, scale);
            // The two scales map the screen to the texture's coordinates a rounding apart.
            std::size_t off = 0;
            for (std::size_t i = 0; i < plain.pixels.size(); ++i)
            {
                const auto apart = [&](std::uint8_t Color32::* channel) {
                    return std::abs(mipmapped.pixels[i].*channel - plain.pixels[i].*channel) > 1;
                };
                off += apart(&Color32::r) || apart(&Color32::g) || apart(&Color32::b) ? 1 : 0;
            }
            EXPECT_EQ(off, 0u) << width << " x " << height << " shrunk " << shrink << " times";
        }
    }
}

TEST_F(Rendering, ACoveragePageGivesUpItsPixelsOnceDrawnAndHoldsOnlyTheRowsThatGlyphsHaveJoined)
{
    // As glyphs join a page of a font, some before it is first drawn and some after.
    constexpr int Width = 64;
    constexpr int Height = 64;
    const auto region = [](int width, int height, int seed) {
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < coverage.size(); ++i)
        {
            coverage[i] = static_cast<std::uint8_t>((i * 37 + seed) % 256);
        }
        return coverage;
    };
    const std::vector<std::uint8_t> first = region(20, 12, 1);
    const std::vector<std::uint8_t> second = region(13, 9, 2);
    const std::vector<std::uint8_t> third = region(7, 30, 3);
    const auto joined = std::make_shared<Texture>(Width, Height, TextureFormat::Alpha8);
    joined->SetName("joined");
    joined->FillUnusedRegion(1, 2, 20, 12, first);
    // The same coverage in a page loaded whole, which the GPU holds whole.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width) * Height);
    const auto whole = std::make_shared<Texture>(Width, Height, TextureFormat::Alpha8);
    const auto write = [&](int x, int y, int width, int height, const std::vector<std::uint8_t>& coverage) {
        for (int row = 0; row < height; ++row)
        {
            std::copy_n(&coverage[static_cast<std::size_t>(row) * width], width, &pixels[(y + row) * Width + x]);
        }
        whole->LoadRawPixels(pixels);
    };
    write(1, 2, 20, 12, first);
    const auto use = [] {
        const std::vector<TextureUse> uses = Texture::Uses();
        return *std::ranges::find(uses, std::string("joined"), &TextureUse::name);
    };
    SpriteRenderer& sprite = AddSprite(nullptr, {});
    // The whole page, stretched over more pixels than it has, so that filtering reads across its rows.
    sprite.GetNode().SetLocalScale({3, 7, 1});
    const auto drawn = [&sprite](const std::shared_ptr<Texture>& texture) {
        sprite.SetSprite(
            std::make_shared<Sprite>(texture, Rect::FromCorners({}, Vector2(Width, Height)), Vector2{0, 0}));
        return Screenshot();
    };

    EXPECT_EQ(use().waiting, 14u * Width) << "the rows up to the highest written";
    EXPECT_TRUE(drawn(joined).pixels == drawn(whole).pixels) << "the rows above read as clear";
    EXPECT_EQ(use().waiting, 0u) << "the GPU's copy is the only one";
    EXPECT_EQ(use().gpu, 16u * Width) << "the rows written and a clear one above, in a power of two";

    joined->FillUnusedRegion(30, 0, 13, 9, second);
    joined->FillUnusedRegion(Width - 7, 2, 7, 30, third);
    EXPECT_EQ(use().waiting, second.size() + third.size()) << "only what joined waits for the next draw";
    write(30, 0, 13, 9, second);
    write(Width - 7, 2, 7, 30, third);
    EXPECT_TRUE(drawn(joined).pixels == drawn(whole).pixels) << "the page grew, keeping what it had";
    EXPECT_EQ(use().waiting, 0u);
    EXPECT_EQ(use().gpu, 64u * Width);
}

TEST_F(Rendering, SmallTexturesShareOneDrawCallStaySmoothAndDontBleed)
{
    Bitmap stripes(240, 240, White);
    for (std::size_t i = 0; i < stripes.pixels.size(); i += 2)
    {
        stripes.pixels[i] = Black;
    }
    Screenshot(1, Uniform::Expected);
    const std::size_t gpuBefore = Texture::MemoryInUse().gpu;
    for (int i = 0; i < 10; ++i)
    {
        SpriteRenderer& icon = AddSprite(SpriteOf(i == 0 ? stripes : Bitmap(240, 240, i % 2 ? Red : Blue)),
                                         {(i % 6) * 80.0f, (i / 6) * 80.0f});
        icon.GetNode().SetLocalScale(Vector3::Uniform(1 / 3.0f));
        icon.SetMaterial(Material::BuiltIn("Sprites"));
        icon.GetMaterial()->SetMainTexture(icon.GetSprite()->GetTexture());
        if (i == 0)
        {
            Screenshot();
            EXPECT_LT(Texture::MemoryInUse().gpu - gpuBefore, 512 * 512 * 4) << "a page no larger than it needs";
        }
        if (i == 5)
        {
            // Six of them fill more than a page of 512 a side and half of one of 1024.
            Screenshot();
            EXPECT_LT(Texture::MemoryInUse().gpu - gpuBefore, 1024 * 1024 * 4) << "half the largest page";
        }
    }
    // The page that the first one is on grows three times over as the others join it, and its sides differ once.
    Graphics::Invalidate();
    const Bitmap picture = Screenshot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    EXPECT_THAT(picture.At(40, 40), IsColor({128, 128, 128}));
    EXPECT_THAT(picture.At(159, 79), IsColor(Red));
    EXPECT_THAT(picture.At(160, 0), IsColor(Blue));
    EXPECT_THAT(picture.At(40, 120), IsColor(Blue));
    EXPECT_THAT(picture.At(159, 159), IsColor(Red));
}

TEST_F(Rendering, ASharedPageShrinksToWhatStaysOnItOnceTexturesHaveGone)
{
    std::vector<Node*> nodes;
    std::vector<std::shared_ptr<Texture>> kept;
    for (int i = 0; i < 10; ++i)
    {
        SpriteRenderer& icon =
            AddSprite(SpriteOf(Bitmap(240, 240, i % 2 ? Red : Blue)), {(i % 6) * 80.0f, (i / 6) * 80.0f});
        icon.GetNode().SetLocalScale(Vector3::Uniform(1 / 3.0f));
        nodes.push_back(&icon.GetNode());
        if (i < 3)
        {
            kept.push_back(icon.GetSprite()->GetTexture());
        }
    }
    Screenshot();
    // Its page's side, from the share of it that the texture spans.
    const auto pageSide = [&kept] {
        const Vector2 share = TextureStore::Shared(*kept[0]).uvScale;
        return std::pair(std::lround(240 / share.x), std::lround(240 / share.y));
    };
    EXPECT_EQ(pageSide(), std::pair(1024L, 1024L));
    for (Node* node : std::span(nodes).subspan(3))
    {
        node->Destroy();
    }
    Frame::Step(0.1F);
    Screenshot();
    EXPECT_EQ(pageSide(), std::pair(1024L, 1024L)) << "a page does not shrink by itself";
    const std::size_t gpuWhole = Texture::MemoryInUse().gpu;

    Texture::CompactSharedPages();
    Graphics::Invalidate();
    const Bitmap picture = Screenshot();
    EXPECT_EQ(pageSide(), std::pair(1024L, 512L)) << "half the largest page, which a page of 512 a side would grow to";
    EXPECT_LT(Texture::MemoryInUse().gpu + 1024 * 1024 * 2, gpuWhole);
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    EXPECT_THAT(picture.At(0, 0), IsColor(Blue));
    EXPECT_THAT(picture.At(159, 79), IsColor(Red));
    EXPECT_THAT(picture.At(239, 40), IsColor(Blue));
}

TEST_F(Rendering, SpritesNearTheirSizeReadTheFinestLevelAsTheirMipmapsWouldAndSmallerOnesReadTheMipmaps)
{
    RandomGenerator dice(11);
    // Noise, which any other level than the one the mipmaps give would change.
    Bitmap noise(120, 120);
    for (Color32& pixel : noise.pixels)
    {
        pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256), dice.Range(100, 256));
    }
    const std::shared_ptr<Sprite> sprite = SpriteOf(noise);
    // A tiny one from the same page, in the same draw call as the others unless its material differs.
    SpriteRenderer& tiny = AddSprite(sprite, {400, 700});
    tiny.GetNode().SetLocalScale(Vector3::Uniform(0.2f));
    const auto picture = [&tiny](const char* source, int drawCalls) {
        tiny.SetMaterial(source ? MaterialOf(source) : Material::Default());
        Graphics::Invalidate();
        Bitmap shot = Screenshot();
        EXPECT_EQ(Graphics::Statistics().drawCalls, drawCalls);
        return shot;
    };
    // Scale and rotation: up to 1.8 texels a pixel, and past 2.
    using Placing = std::tuple<float, float, float, float>;
    const std::vector<Placing> sets[] = {
        {{100, 100, 1, 0}, {300, 120, 0.8f, 25}, {100, 330, 0.56f, 0}, {280, 330, 0.56f, 40}},
        {{280, 500, 0.45f, 0}, {100, 330, 0.47f, 30}},
    };
    for (const std::vector<Placing>& placings : sets)
    {
        std::vector<Node*> nodes;
        for (const auto& [x, y, scale, degrees] : placings)
        {
            nodes.push_back(&AddSprite(sprite, {x, y}).GetNode());
            nodes.back()->SetLocalScale(Vector3::Uniform(scale));
            nodes.back()->SetRotation(degrees);
        }
        const Bitmap withTiny = picture(nullptr, 1);
        EXPECT_TRUE(picture("vec4 Shade() { return SampleMain(vUv) * vColor; }", 2).pixels == withTiny.pixels)
            << std::get<2>(placings.back());
        for (Node* node : nodes)
        {
            node->SetActive(false);
        }
    }
}

TEST_F(Rendering, SpritesWhoseTexelsLieOnThePixelsReadTheNearestTexelAndDrawTheSamePixelsAsALinearFilter)
{
    RandomGenerator dice(12);
    // Opaque noise, in which any texel read in place of another would show.
    const auto noise = [&dice](int width, int height) {
        Bitmap bitmap(width, height);
        for (Color32& pixel : bitmap.pixels)
        {
            pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256));
        }
        return bitmap;
    };
    // One on a shared page, at its slot there; one too large for a page; the screen's size, cut around what hides it.
    const Bitmap small = noise(50, 30);
    const Bitmap large = noise(400, 330);
    const Bitmap whole = noise(Screen::Width(), Screen::Height());
    struct Case
    {
        const char* what;
        const Bitmap& bitmap;
        Vector2 position;
        Vector3 scale;
        float degrees;
        bool onPixels;
    };
    const Case cases[] = {
        {"at its size", small, {100, 100}, Vector3::One(), 0, true},
        {"alone, at its size", large, {60, 500}, Vector3::One(), 0, true},
        {"cut around a cover", whole, {0, 0}, Vector3::One(), 0, true},
        {"mirrored", small, {300, 100}, {-1, 1, 1}, 0, true},
        {"turned half round", small, {300, 300}, Vector3::One(), 180, true},
        {"half a pixel aside", small, {100.5f, 300}, Vector3::One(), 0, false},
        {"a little wider", small, {100, 200}, {1.02f, 1, 1}, 0, false},
        {"turned a quarter", small, {200, 400}, Vector3::One(), 90, false},
    };
    // The same shade, which never takes a page, so that the batch is never found on the pixels.
    const auto linear = MaterialOf("//! unpaged *\nvec4 Shade() { return SampleMain(vUv) * vColor; }");
    SpriteRenderer& cover = AddSprite(SpriteOf(Bitmap(400, 300, Red)), {70, 300}, 1);
    for (const Case& each : cases)
    {
        cover.GetNode().SetActive(each.bitmap.width == Screen::Width());
        SpriteRenderer& sprite = AddSprite(SpriteOf(each.bitmap), each.position);
        sprite.GetNode().SetLocalScale(each.scale);
        sprite.GetNode().SetRotation(each.degrees);
        Graphics::Invalidate();
        const Bitmap nearest = Screenshot();
        FrameRecorder recorder;
        recorder.Record(Screen::Width(), Screen::Height());
        Batcher batcher;
        const PixelBox area{0, 0, Screen::Width(), Screen::Height()};
        batcher.Build(recorder.Commands(), area, area);
        const auto batch =
            std::ranges::find(batcher.Batches(), sprite.GetSprite()->GetTexture().get(), &Batch::texture);
        ASSERT_NE(batch, batcher.Batches().end()) << each.what;
        EXPECT_EQ(batch->texelsOnPixels, each.onPixels) << each.what;
        if (each.onPixels)
        {
            sprite.SetMaterial(linear);
            Graphics::Invalidate();
            EXPECT_TRUE(Screenshot().pixels == nearest.pixels) << each.what;
        }
        if (each.scale == Vector3::One() && each.degrees == 0 && each.onPixels)
        {
            const auto left = static_cast<int>(each.position.x);
            const auto bottom = static_cast<int>(each.position.y);
            bool texels = true;
            for (int y = 0; y < each.bitmap.height; ++y)
            {
                for (int x = 0; x < each.bitmap.width; ++x)
                {
                    const bool covered = cover.GetNode().ActiveSelf() && x >= 70 && x < 470 && y >= 300 && y < 600;
                    texels = texels && (covered || nearest.At(left + x, bottom + y) == each.bitmap.At(x, y));
                }
            }
            EXPECT_TRUE(texels) << each.what << ": each pixel shows its own texel";
        }
        sprite.GetNode().SetActive(false);
    }
}

TEST_F(Rendering, BatchingReordersOnlyWhatDoesNotOverlap)
{
    const auto other = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
    AddSquare(Red, {0, 0}, 0);
    AddSquare(Red, {20, 0}, 1).SetMaterial(other);
    SpriteRenderer& last = AddSquare(Green, {200, 0}, 2);
    Graphics::Invalidate();
    Screenshot();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 2);

    last.GetNode().SetPosition({40, 0});
    Graphics::Invalidate();
    EXPECT_THAT(PixelAt(50, 9), IsColor(Green));
    EXPECT_THAT(PixelAt(30, 9), IsColor(Blue));
}

TEST_F(Rendering, PartialRedrawsLeaveTheSamePictureAsFullOnes)
{
    RandomGenerator dice(7);
    const auto anywhere = [&dice] { return Vector2{dice.Range(-20.0f, 540.0f), dice.Range(-20.0f, 960.0f)}; };
    AddSprite(SpriteOf(Bitmap(400, 700, {30, 60, 90})), {20.5f, 20.5f}, -1);
    const auto material = MaterialOf("uniform float _Gain; vec4 Shade() { return SampleMain(vUv) * _Gain; }");
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 60; ++i)
    {
        sprites.push_back(&AddSquare(Color32(i * 4, 255 - i * 4, 99, i % 2 ? 255 : 150), anywhere()));
    }
    sprites[0]->SetMaterial(material);
    Screenshot();
    EXPECT_FALSE(Graphics::Draw(Screen::Width(), Screen::Height()));

    for (int frame = 0; frame < 12; ++frame)
    {
        const auto any = [&] { return sprites[dice.Range(0, 60)]; };
        any()->GetNode().SetPosition(anywhere());
        any()->GetNode().SetRotation(dice.Range(0.0f, 90.0f));
        any()->SetEnabled(frame % 3 == 0);
        any()->SetSortingOrder(frame % 4 == 0 ? frame : 0);
        any()->GetSprite()->GetTexture()->Load(Bitmap(40, 40, Color32(frame * 20, 0, 0)));
        material->SetFloat("_Gain", dice.Value());
        const Bitmap partial = Screenshot();
        Graphics::Invalidate();
        ASSERT_TRUE(partial.pixels == Screenshot().pixels) << "frame " << frame;
    }

    sprites[1]->SetColor({1, 0, 0, 1});
    Screenshot();
    EXPECT_LE(Graphics::Statistics().redrawnPixels, 60 * 60);
}

TEST_F(Rendering, APictureAtRestIsDrawnAgainWithoutTakingMemory)
{
    for (int i = 0; i < 8; ++i)
    {
        AddSquare(Color32(i * 30, 90, 200, 255), {50.0f * static_cast<float>(i), 60.0f * static_cast<float>(i)});
    }
    Screenshot();
    Graphics::Draw(Screen::Width(), Screen::Height());
    const std::int64_t before = Testing::HeapAllocations();
    for (int frame = 0; frame < 10; ++frame)
    {
        Graphics::Draw(Screen::Width(), Screen::Height());
    }
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
}

TEST_F(Rendering, APanelMovingOverLayersThatStayRepaintsThemFromACopy)
{
    RandomGenerator dice(11);
    AddSprite(SpriteOf(Bitmap(540, 960, {30, 60, 90})), {0, 0}, -2);
    AddSprite(SpriteOf(Bitmap(540, 960, {90, 30, 60, 100})), {0, 0}, -2);
    std::vector<SpriteRenderer*> lower;
    for (int i = 0; i < 40; ++i)
    {
        const Vector2 position{dice.Range(0.0f, 500.0f), dice.Range(0.0f, 920.0f)};
        lower.push_back(&AddSquare(Color32(i * 6, 255 - i * 6, 99, i % 2 ? 255 : 120), position, -1));
    }
    Screenshot();
    const Vector3 start = lower[3]->GetNode().Position();

    // A shade and a panel come over it at once, as a window does, and the panel grows and moves, with an opaque card
    // on it that needs none of the copy below.
    SpriteRenderer& shade = AddSprite(SpriteOf(Bitmap(540, 960, {0, 0, 0, 180})), {0, 0}, 1);
    SpriteRenderer& panel = AddSprite(SpriteOf(Bitmap(300, 400, {200, 150, 90, 230})), {120, 280}, 2);
    SpriteRenderer& card = AddSprite(SpriteOf(Bitmap(260, 300, {20, 150, 190})), {140, 320}, 3);
    const auto frame = [&](int step) {
        panel.GetNode().SetLocalScale(Vector3::Uniform(0.9f + 0.02f * static_cast<float>(step % 6)));
        panel.GetNode().SetPosition({120.0f + static_cast<float>(step), 280});
        card.GetNode().SetPosition({140.5f + static_cast<float>(step), 320});
        // Midway a layer below moves, which the copy must not hide.
        if (step == 5)
        {
            lower[3]->GetNode().SetPosition({200, 400});
        }
        shade.SetColor({1, 1, 1, step < 8 ? 1 : 0.5f});
    };
    std::vector<Bitmap> partial;
    std::vector<int> copied;
    for (int step = 0; step < 12; ++step)
    {
        frame(step);
        partial.push_back(Screenshot());
        copied.push_back(Graphics::Statistics().copiedLayers);
    }
    EXPECT_EQ(copied[0], 42) << "the picture of the frame before becomes the copy";
    EXPECT_EQ(copied[1], 42);
    EXPECT_GE(copied[10], 42) << "a copy is taken anew once the layers below have stayed again";

    lower[3]->GetNode().SetPosition(start);
    for (int step = 0; step < 12; ++step)
    {
        frame(step);
        Graphics::Invalidate();
        ASSERT_TRUE(partial[step].pixels == Screenshot().pixels) << "frame " << step;
    }
}

TEST_F(Rendering, AWindowOverABoardRepaintsFromACopyThatIsMendedWhereItemsBlinkAndEndsBelowWhatChangesMuch)
{
    Bitmap leftPart(3, 1, White);
    leftPart.At(2, 0).a = 0;
    const Texture shape(leftPart);
    const Mesh whole = Quad(Screen::Area());
    std::vector<Mesh> items;
    for (int i = 0; i < 30; ++i)
    {
        items.push_back(Quad({static_cast<float>(i % 6) * 90, static_cast<float>(i / 6) * 180, 80, 160}));
    }
    const Mesh glow = Quad({20, 100, 500, 400});
    const Mesh panel = Quad({60, 200, 420, 560});
    int step = -1;
    bool glowing = false;
    // The board: its ground, then inside two masks, one cut to a shape, its items, of which the second blinks and is
    // gone for two frames, and a glow that comes and goes over a large part of it.
    AddSketch([&](DrawList& list) {
        list.Add({.mesh = &whole, .tint = {30, 60, 90, 255}});
        list.PushMask({.mesh = &whole, .texture = &shape});
        list.PushMask({.mesh = &whole, .texture = &shape});
        for (int i = 0; i < 30; ++i)
        {
            if (i == 1 && (step == 2 || step == 3))
            {
                continue;
            }
            const int alpha = i == 1 ? 90 + 15 * (step + 1) : 200;
            list.Add({.mesh = &items[i], .tint = Color32(i * 8, 255 - i * 8, 99, alpha)});
        }
        if (glowing)
        {
            list.Add({.mesh = &glow, .tint = Color32(255, 255, 200, 40 + 10 * step)});
        }
        list.PopMask();
        list.PopMask();
    });
    // A shade and a window that grows as it opens.
    AddSketch([&](DrawList& list) {
        if (step < 0)
        {
            return;
        }
        list.Add({.mesh = &whole, .tint = {0, 0, 0, 120}});
        const float scale = 0.9f + 0.01f * static_cast<float>(step);
        const Affine growing{
            .xAxis = {scale, 0}, .yAxis = {0, scale}, .origin = {270 * (1 - scale), 480 * (1 - scale), 0}};
        list.Add({.mesh = &panel, .transform = growing, .tint = {200, 150, 90, 230}});
    });
    Screenshot();

    const auto run = [&](std::vector<Bitmap>& pictures, std::vector<int>* copied) {
        for (step = 0; step < 10; ++step)
        {
            glowing = step >= 5;
            if (!copied)
            {
                Graphics::Invalidate();
            }
            pictures.push_back(Screenshot());
            if (copied)
            {
                copied->push_back(Graphics::Statistics().copiedLayers);
            }
        }
    };
    std::vector<Bitmap> partial;
    std::vector<int> copied;
    run(partial, &copied);
    // The ground, the two masks' entries and the items and their two leaves: all the board but the glow, once there;
    // then the shade too, once it rests.
    EXPECT_EQ(copied[0], 35) << "the picture of the frame before becomes the copy";
    EXPECT_EQ(copied[1], 36) << "the shade at rest is painted over the copy";
    EXPECT_EQ(copied[2], 35);
    EXPECT_EQ(copied[4], 36);
    EXPECT_EQ(copied[6], 33) << "it ends below the glow, inside the masks";
    EXPECT_EQ(copied[9], 33);

    step = -1;
    glowing = false;
    Screenshot();
    std::vector<Bitmap> whole_pictures;
    run(whole_pictures, nullptr);
    for (std::size_t i = 0; i < partial.size(); ++i)
    {
        ASSERT_TRUE(partial[i].pixels == whole_pictures[i].pixels) << "frame " << i;
    }
}

TEST_F(Rendering, TheLayersThatComeToRestOverTheCopyJoinItAndLeaveItAsTheyChangeWithoutARepaintOfTheBoard)
{
    const Mesh whole = Quad(Screen::Area());
    std::vector<Mesh> items;
    for (int i = 0; i < 30; ++i)
    {
        items.push_back(Quad({static_cast<float>(i % 6) * 90, static_cast<float>(i / 6) * 180, 80, 160}));
    }
    const Mesh below = Quad({40, 120, 460, 700});
    const Mesh card = Quad({60, 200, 420, 560});
    int step = -1;
    // The board, and a window over it, at rest.
    AddSketch([&](DrawList& list) {
        list.Add({.mesh = &whole, .tint = {30, 60, 90, 255}});
        for (int i = 0; i < 30; ++i)
        {
            list.Add({.mesh = &items[i], .tint = Color32(i * 8, 255 - i * 8, 99, 200)});
        }
        list.Add({.mesh = &below, .tint = {90, 200, 120, 220}});
    });
    // A second window opens over the first: its shade comes, rests while its card grows, and fades as it closes.
    AddSketch([&](DrawList& list) {
        if (step < 0)
        {
            return;
        }
        const int shade = step < 6 ? 150 : 150 - 20 * (step - 5);
        list.Add({.mesh = &whole, .tint = {0, 0, 0, static_cast<std::uint8_t>(shade)}});
        const float scale = 0.9f + 0.01f * static_cast<float>(step);
        const Affine growing{
            .xAxis = {scale, 0}, .yAxis = {0, scale}, .origin = {270 * (1 - scale), 480 * (1 - scale), 0}};
        list.Add({.mesh = &card, .transform = growing, .tint = {200, 150, 90, 230}});
    });
    Screenshot();
    Screenshot();

    const auto run = [&](std::vector<Bitmap>& pictures, std::vector<DrawStatistics>* statistics) {
        for (step = 0; step < 9; ++step)
        {
            if (!statistics)
            {
                Graphics::Invalidate();
            }
            pictures.push_back(Screenshot());
            if (statistics)
            {
                statistics->push_back(Graphics::Statistics());
            }
        }
    };
    std::vector<Bitmap> partial;
    std::vector<DrawStatistics> drawn;
    run(partial, &drawn);
    // The board and the window over it are 32 drawings, and the shade one more.
    EXPECT_EQ(drawn[0].copiedLayers, 32) << "the copy is of what lies below the shade that has just come";
    EXPECT_EQ(drawn[1].copiedLayers, 33) << "the shade at rest is painted over the copy";
    EXPECT_EQ(drawn[5].copiedLayers, 33);
    EXPECT_EQ(drawn[6].copiedLayers, 32) << "the shade fades: the copy from before serves again";
    EXPECT_EQ(drawn[8].copiedLayers, 32);
    const auto screen = static_cast<std::int64_t>(Screen::Area().width * Screen::Area().height);
    for (std::size_t i = 3; i < drawn.size(); ++i)
    {
        // A copy, the shade and the card; the board's 31 drawings would fill more than twice the screen again.
        EXPECT_LT(drawn[i].filledPixels, 3 * screen) << "frame " << i;
    }

    step = -1;
    Screenshot();
    std::vector<Bitmap> whole_pictures;
    run(whole_pictures, nullptr);
    for (std::size_t i = 0; i < partial.size(); ++i)
    {
        ASSERT_TRUE(partial[i].pixels == whole_pictures[i].pixels) << "frame " << i;
    }
}

TEST_F(Rendering, AStretchFiltersLinearlyAsAWholeAndAPartReplacesOnlyItsRows)
{
    // Six opaque texels of distinct colours, so that a flipped or shifted stretch shows.
    Bitmap texels(3, 2);
    for (int i = 0; i < 6; ++i)
    {
        texels.pixels[i] = Color32(40 * i, 250 - 45 * i, i % 2 == 0 ? 10 : 240);
    }
    RenderTarget source(3, 2);
    source.Blit(Texture(texels));
    const Bitmap read = source.Read();
    ASSERT_TRUE(read.pixels == texels.pixels);

    // Each pixel centre sampled between the four nearest texel centres, the edges clamped.
    constexpr int Scale = 4;
    RenderTarget whole(3 * Scale, 2 * Scale);
    whole.StretchFrom(source);
    const Bitmap stretched = whole.Read();
    const auto channel = [&read](int x, int y, int c) {
        const Color32& texel = read.At(std::clamp(x, 0, 2), std::clamp(y, 0, 1));
        return static_cast<float>(std::array{texel.r, texel.g, texel.b}[c]);
    };
    for (int y = 0; y < whole.Height(); ++y)
    {
        for (int x = 0; x < whole.Width(); ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / Scale - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / Scale - 0.5f;
            const int left = static_cast<int>(std::floor(u));
            const int bottom = static_cast<int>(std::floor(v));
            const float fx = u - static_cast<float>(left);
            const float fy = v - static_cast<float>(bottom);
            const Color32& got = stretched.At(x, y);
            const std::array<std::uint8_t, 3> gotChannels{got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c)
            {
                const float low = channel(left, bottom, c) * (1 - fx) + channel(left + 1, bottom, c) * fx;
                const float high = channel(left, bottom + 1, c) * (1 - fx) + channel(left + 1, bottom + 1, c) * fx;
                EXPECT_NEAR(gotChannels[c], low * (1 - fy) + high * fy, 1.5f) << x << ", " << y << " channel " << c;
            }
            EXPECT_EQ(got.a, 255);
        }
    }

    // In bands of rows, each stretch replaces only its own, with the pixels of the whole.
    RenderTarget banded(whole.Width(), whole.Height());
    banded.Blit(Texture(Bitmap(1, 1, Green)));
    banded.StretchFrom(source, {0, 0, banded.Width(), 3});
    const Bitmap first = banded.Read();
    for (int y = 0; y < banded.Height(); ++y)
    {
        EXPECT_EQ(first.At(5, y), y < 3 ? stretched.At(5, y) : Green) << y;
    }
    banded.StretchFrom(source, {0, 3, banded.Width(), banded.Height()});
    EXPECT_TRUE(banded.Read().pixels == stretched.pixels);
}

TEST_F(Rendering, APictureHalvedAsItIsReadDrawsAsOneHalvedWhole)
{
    RandomGenerator dice(5);
    const auto picture = [&dice](int width, int height, bool translucent) {
        Bitmap bitmap(width, height);
        for (Color32& pixel : bitmap.pixels)
        {
            const int alpha = translucent ? std::array{0, 1, 77, 254, 255}[dice.Range(0, 5)] : 255;
            pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256), alpha);
        }
        return EncodePng(bitmap);
    };
    SpriteRenderer& sprite = AddSprite(nullptr, {10, 10});
    const auto drawn = [&sprite](const std::shared_ptr<Texture>& texture) {
        sprite.SetSprite(std::make_shared<Sprite>(texture, Rect{0, 0, 200, 150}, Vector2{0, 0}));
        return Screenshot();
    };

    for (const auto& [width, height, translucent] : {std::tuple{200, 150, true}, {200, 150, false}, {201, 150, true}})
    {
        const std::vector<std::uint8_t> png = picture(width, height, translucent);
        const auto whole = std::make_shared<Texture>(1, 1);
        ASSERT_TRUE(whole->LoadImage(png));
        whole->DropFinestLevel();
        const auto halved = std::make_shared<Texture>(1, 1);
        ASSERT_TRUE(halved->LoadImageWithoutFinestLevel(png));

        EXPECT_EQ(halved->Width(), width);
        EXPECT_EQ(halved->IsOpaque(), !translucent);
        EXPECT_TRUE(drawn(whole).pixels == drawn(halved).pixels) << width << " x " << height;

        if (width % 2 != 0)
        {
            continue;
        }
        const auto fromCopy = std::make_shared<Texture>(1, 1);
        ASSERT_TRUE(fromCopy->LoadHalvedImage(HalvedCopy(*DecodePng(png))));
        EXPECT_EQ(fromCopy->Width(), width);
        EXPECT_EQ(fromCopy->Height(), height);
        EXPECT_TRUE(drawn(whole).pixels == drawn(fromCopy).pixels) << width << " x " << height;
    }

    std::vector<std::uint8_t> damaged = picture(200, 150, true);
    damaged.resize(damaged.size() / 2);
    const auto texture = std::make_shared<Texture>(1, 1);
    EXPECT_FALSE(texture->LoadImageWithoutFinestLevel(damaged));
    EXPECT_FALSE(texture->LoadHalvedImage(damaged));
    EXPECT_EQ(texture->Width(), 1);
}

TEST_F(Rendering, ArtHeldReducedKeepsItsSizeItsColoursAndItsFramesApart)
{
    // Two frames as an atlas packs them, each edge repeated four pixels out, on a clear ground: opaque red and
    // translucent blue, eight pixels apart.
    Bitmap atlas(192, 96);
    const auto pack = [&atlas](int left, Color32 color) {
        for (int y = 4; y < 92; ++y)
        {
            std::fill_n(&atlas.At(left - 4, y), 88, color);
        }
    };
    pack(8, Red);
    pack(104, {0, 0, 255, 160});
    const std::vector<std::uint8_t> copy = HalvedCopy(atlas);
    const auto halved = std::make_shared<Texture>(1, 1);
    ASSERT_TRUE(halved->LoadHalvedImage(copy));
    const auto reduced = std::make_shared<Texture>(1, 1);
    ASSERT_TRUE(reduced->LoadHalvedImage(copy));
    reduced->HoldReduced(1 / 3.0f);
    EXPECT_EQ(reduced->Width(), 192);
    EXPECT_EQ(reduced->Height(), 96);
    EXPECT_EQ(reduced->StoredWidth(), 64);
    EXPECT_EQ(reduced->StoredHeight(), 32);
    reduced->HoldReduced(0.45f);
    EXPECT_EQ(reduced->StoredWidth(), 64) << "nothing is made finer than what is held";

    // Each frame drawn a third of its size, a texel a pixel, from either texture.
    SpriteRenderer& red = AddSprite(nullptr, {10, 10});
    SpriteRenderer& blue = AddSprite(nullptr, {60, 10});
    const auto drawn = [&](const std::shared_ptr<Texture>& texture) {
        red.SetSprite(std::make_shared<Sprite>(texture, Rect{8, 8, 80, 80}, Vector2{0, 0}));
        blue.SetSprite(std::make_shared<Sprite>(texture, Rect{104, 8, 80, 80}, Vector2{0, 0}));
        red.GetNode().SetLocalScale(Vector3::Uniform(1 / 3.0f));
        blue.GetNode().SetLocalScale(Vector3::Uniform(1 / 3.0f));
        Graphics::Invalidate();
        return Screenshot();
    };
    const Bitmap fromHalved = drawn(halved);
    const Bitmap fromReduced = drawn(reduced);
    for (int y = 10; y < 37; ++y)
    {
        for (int x = 10; x < 37; ++x)
        {
            ASSERT_THAT(fromReduced.At(x, y), IsColor(Red)) << x << ", " << y;
            ASSERT_THAT(fromReduced.At(x + 50, y), IsColor(fromHalved.At(x + 50, y))) << x + 50 << ", " << y;
        }
    }
}

TEST(OpaqueRect, ATextureFindsItsOpaqueInsideClearOfWhatTheFilterReaches)
{
    // Translucent around an opaque block from (8, 12) to (56, 52), in whole cells of four pixels.
    Bitmap bitmap(64, 64, {10, 20, 30, 100});
    for (int y = 12; y < 52; ++y)
    {
        std::fill_n(&bitmap.At(8, y), 48, Color32(200, 100, 50));
    }
    // Held whole, halved as it is read, or from the halved copy that the content builder writes.
    enum class Held
    {
        Whole,
        Halved,
        FromCopy,
    };
    const auto loaded = [&bitmap](FilterMode filter, Held held) {
        auto texture = std::make_shared<Texture>(1, 1);
        if (held == Held::Halved)
        {
            EXPECT_TRUE(texture->LoadImageWithoutFinestLevel(EncodePng(bitmap)));
        }
        else if (held == Held::FromCopy)
        {
            EXPECT_TRUE(texture->LoadHalvedImage(HalvedCopy(bitmap)));
        }
        else
        {
            texture->Load(bitmap);
        }
        texture->SetFilter(filter);
        return texture;
    };
    const auto inPixels = [](const Rect& uv) { return Rect{uv.x * 64, uv.y * 64, uv.width * 64, uv.height * 64}; };
    const Rect whole{0, 0, 1, 1};
    const Rect leftHalf{0, 0, 0.5f, 1};
    const struct
    {
        FilterMode filter;
        Held held;
        Rect uv;
        Rect expected; ///< In pixels.
    } cases[] = {
        {FilterMode::Bilinear, Held::Whole, whole, {15, 19, 34, 26}},
        {FilterMode::Point, Held::Whole, whole, {9, 13, 46, 38}},
        {FilterMode::Bilinear, Held::Whole, leftHalf, {15, 19, 10, 26}},
        // Each stored pixel stands for two: the filter reaches twice as far.
        {FilterMode::Bilinear, Held::Halved, whole, {22, 26, 20, 12}},
        // The copy's pixels mark the same cells as the halving does, each run of translucent ones in a row up to
        // the cell of its last.
        {FilterMode::Bilinear, Held::FromCopy, whole, {22, 26, 20, 12}},
        {FilterMode::Point, Held::FromCopy, whole, {10, 14, 44, 36}},
        {FilterMode::Bilinear, Held::Whole, {0, 0, 0.1f, 1}, {}},
    };
    for (const auto& test : cases)
    {
        const auto held = static_cast<int>(test.held);
        const Rect found = inPixels(loaded(test.filter, test.held)->OpaqueRectWithin(test.uv));
        EXPECT_NEAR(found.x, test.expected.x, 0.01f) << test.uv.width << " " << held;
        EXPECT_NEAR(found.y, test.expected.y, 0.01f) << test.uv.width << " " << held;
        EXPECT_NEAR(found.width, test.expected.width, 0.01f) << test.uv.width << " " << held;
        EXPECT_NEAR(found.height, test.expected.height, 0.01f) << test.uv.width << " " << held;
    }

    // An opaque picture is opaque to its edges; one that keeps no colours, nowhere.
    const Texture opaque(Bitmap(64, 64, Red));
    EXPECT_EQ(inPixels(opaque.OpaqueRectWithin({0.25f, 0, 0.5f, 1})).width, 32);
    EXPECT_TRUE(Texture(64, 64).OpaqueRectWithin(whole).IsEmpty());
}

TEST_F(Rendering, WhatOpaquePartsHideIsLeftOutAndThePictureStaysTheSame)
{
    RandomGenerator dice(3);
    // A panel's picture: a translucent rim around an opaque middle whose colours change from pixel to pixel, so that
    // any pixel filtered from the rim would show.
    const auto panelTexture = [&dice](int side, int rim) {
        Bitmap bitmap(side, side);
        for (int y = 0; y < side; ++y)
        {
            for (int x = 0; x < side; ++x)
            {
                const bool inside = std::min({x, y, side - 1 - x, side - 1 - y}) >= rim;
                bitmap.At(x, y) = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256),
                                          inside ? 255 : dice.Range(0, 200));
            }
        }
        return std::make_shared<Texture>(bitmap);
    };
    const auto sliced = panelTexture(96, 10);
    const auto large = panelTexture(300, 40);
    const Sprite slicedSprite(sliced, {0, 0, 96, 96}, {}, 1, {16, 16, 16, 16});
    const Sprite largeSprite(large, 1);
    // Masks of stripes, which the stencil cuts.
    Bitmap stripes(8, 1, White);
    for (int x = 0; x < 8; x += 2)
    {
        stripes.At(x, 0).a = 0;
    }
    Texture maskShape(stripes);
    maskShape.SetFilter(FilterMode::Point);

    // The panels as the sprites make them, and the same triangles known to be opaque nowhere.
    const Rect band{20, 0, 500, 135};
    Mesh shown[3];
    Mesh plain[3];
    for (Mesh* meshes : {shown, plain})
    {
        meshes[0].AddSliced({60.3f, 140.7f, 420.2f, 610.5f}, slicedSprite, 1);
        // Drawn at 2.5 pixels of the texture a pixel, from its smaller copies.
        meshes[1].AddSprite({150.6f, 300.2f, 120, 120}, largeSprite);
        meshes[2].AddSprite(band, largeSprite);
    }
    for (Mesh& mesh : plain)
    {
        mesh.EditVertices();
    }
    ASSERT_FALSE(shown[0].OpaqueArea().IsEmpty());
    ASSERT_FALSE(shown[1].OpaqueArea().IsEmpty());

    const Mesh screen = Quad(Screen::Area());
    // One lies below the middle of the masked panel.
    std::vector<Mesh> items;
    items.push_back(Quad({200, 40, 40.5f, 40.5f}));
    for (int i = 0; i < 40; ++i)
    {
        items.push_back(Quad({dice.Range(0.0f, 500.0f), dice.Range(0.0f, 900.0f), 40.5f, 40.5f}));
    }
    const Mesh masked = Quad({100, 400, 300, 60});
    const Mesh cut = Quad({90, 380, 320.5f, 90});
    const Mesh bandMask = Quad(band);
    bool opaqueKnown = true;
    AddSketch([&](DrawList& list) {
        const Mesh* panels = opaqueKnown ? shown : plain;
        list.Add({.mesh = &screen, .tint = {30, 60, 90}});
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            list.Add({.mesh = &items[i], .tint = Color32(i * 6, 200, 90, i % 3 ? 255 : 140)});
        }
        // A mask that ends below the panel, and one around an opaque panel above what lies below, which hides only
        // what the mask lets through.
        list.PushMask({.mesh = &cut, .texture = &maskShape});
        list.Add({.mesh = &masked, .tint = Green});
        list.PopMask();
        list.Add({.mesh = &screen, .tint = {0, 0, 0, 120}});
        list.Add({.mesh = &panels[0], .texture = sliced.get()});
        list.Add({.mesh = &panels[1], .texture = large.get()});
        list.PushMask({.mesh = &bandMask, .texture = &maskShape});
        list.Add({.mesh = &panels[2], .texture = large.get()});
        list.PopMask();
        list.Add({.mesh = &items[0], .tint = Red});
    });

    const auto picture = [&opaqueKnown](bool known) {
        opaqueKnown = known;
        Graphics::Invalidate();
        Bitmap shot = Screenshot();
        return std::pair{std::move(shot), Graphics::Statistics().filledPixels};
    };
    const auto [cutPicture, cutFill] = picture(true);
    const auto [wholePicture, wholeFill] = picture(false);
    EXPECT_TRUE(cutPicture.pixels == wholePicture.pixels);
    // Of the shade alone, the panel hides some 200,000 pixels.
    EXPECT_LT(cutFill, wholeFill - 200'000);
}

TEST_F(Rendering, OpaqueCellsSideBySideHideTogetherWhatLiesBelowThemWhichStaysOneDrawCall)
{
    RandomGenerator dice(9);
    // Noise, which shows any pixel taken from elsewhere in the texture.
    const auto noise = [&dice](int width, int height, bool opaque) {
        Bitmap bitmap(width, height);
        for (Color32& pixel : bitmap.pixels)
        {
            pixel = Color32(dice.Range(0, 256), dice.Range(0, 256), dice.Range(0, 256), opaque ? 255 : 160);
        }
        return std::make_shared<Texture>(bitmap);
    };
    const auto backdrop = noise(540, 960, true);
    const auto cell = noise(68, 68, true);
    const auto item = noise(40, 40, false);
    // Mirrored, and from a part of the texture, so that the parts around the cells take the right pixels of it.
    Mesh screen;
    screen.AddQuad({0.5f, -0.25f, 539, 960.5f}, {0.9f, 0.95f, -0.8f, -0.9f});
    // A board of 7 × 9 cells, each too small to hide much alone, and a row beside it that is a pixel out of line.
    std::vector<Mesh> cells;
    for (int i = 0; i < 63; ++i)
    {
        cells.push_back(
            Quad({20.0f + static_cast<float>(i % 7 * 68), 150.0f + static_cast<float>(i / 7 * 68), 68, 68}));
    }
    for (int i = 0; i < 6; ++i)
    {
        cells.push_back(Quad({20.0f + static_cast<float>(i * 68), 763.0f + static_cast<float>(i % 2), 68, 68}));
    }
    std::vector<Mesh> items;
    for (int i = 0; i < 20; ++i)
    {
        items.push_back(Quad({dice.Range(0.0f, 500.0f), dice.Range(0.0f, 900.0f), 40, 40}));
    }
    // Another material draws the same pixels, but is not known to hide anything.
    const auto plain = MaterialOf("vec4 Shade() { return SampleMain(vUv) * vColor; }");
    const Material* cellMaterial = nullptr;
    AddSketch([&](DrawList& list) {
        list.Add({.mesh = &screen, .texture = backdrop.get()});
        for (const Mesh& mesh : cells)
        {
            list.Add({.mesh = &mesh, .texture = cell.get(), .material = cellMaterial});
        }
        for (const Mesh& mesh : items)
        {
            list.Add({.mesh = &mesh, .texture = item.get()});
        }
    });
    const auto picture = [&cellMaterial](const Material* material) {
        cellMaterial = material;
        Graphics::Invalidate();
        Bitmap shot = Screenshot();
        return std::tuple{std::move(shot), Graphics::Statistics().filledPixels, Graphics::Statistics().drawCalls};
    };
    const auto [cutPicture, cutFill, cutCalls] = picture(nullptr);
    const auto [wholePicture, wholeFill, wholeCalls] = picture(plain.get());
    // The same but where the texture's coordinates round differently: a part of the backdrop is a quad of its own,
    // whose pixels by the whole quad's diagonal fall on the other side of it.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < cutPicture.pixels.size(); ++i)
    {
        differing += cutPicture.pixels[i] != wholePicture.pixels[i];
    }
    EXPECT_LT(differing, cutPicture.pixels.size() / 200);
    // The board's 476 × 612 pixels, not the row out of line.
    EXPECT_EQ(cutFill, wholeFill - 476 * 612);
    // The backdrop, and the cells and items from one page.
    EXPECT_EQ(cutCalls, 2);
}

TEST_F(Rendering, MasksAndClipsNestAndEnd)
{
    Bitmap leftHalf(2, 1, White);
    leftHalf.At(1, 0).a = 0;
    const Texture shape(leftHalf);
    const Mesh whole = Quad(Screen::Area());
    const Mesh strip = Quad({0, 100, 540, 100});
    const Mesh corner = Quad({500, 900, 40, 60});
    AddSketch([&](DrawList& list) {
        list.PushMask({.mesh = &whole, .texture = &shape});
        list.PushMask({.mesh = &strip});
        list.PushClip({50, 0, 500, 960});
        list.Add({.mesh = &whole, .tint = Red});
        list.PopClip();
        list.PopMask();
        list.PushClip({0, 300, 540, 100});
        list.Add({.mesh = &whole, .tint = Green});
        list.PopClip();
        list.PopMask();
        list.Add({.mesh = &corner, .tint = Blue});
    });

    const Bitmap picture = Screenshot();
    EXPECT_EQ(Graphics::Statistics().items, 5) << "the strip, an opaque rectangle, cuts as a clip, with no drawings";
    for (const auto& [x, y, color] : {std::tuple{60, 150, Red},
                                      {40, 150, Black},
                                      {300, 150, Black},
                                      {60, 250, Black},
                                      {40, 350, Green},
                                      {300, 350, Black},
                                      {520, 920, Blue}})
    {
        EXPECT_THAT(picture.At(x, y), IsColor(color)) << x << ", " << y;
    }
}

TEST_F(Rendering, AnOpaqueRectangularMaskCutsTheSamePixelsAsTheStencil)
{
    const Texture seeThrough(Bitmap(1, 1, {255, 255, 255, 200}));
    const Mesh whole = Quad(Screen::Area());
    // Of the same shape, off pixel boundaries: the left one a clip stands for, the right one translucent.
    const Mesh left = Quad({10.3f, 100.3f, 200.4f, 100.6f});
    const Mesh right = Quad({270.3f, 100.3f, 200.4f, 100.6f});
    AddSketch([&](DrawList& list) {
        list.PushMask({.mesh = &left});
        list.Add({.mesh = &whole, .tint = Red});
        list.PopMask();
        list.PushMask({.mesh = &right, .texture = &seeThrough});
        list.Add({.mesh = &whole, .tint = Red});
        list.PopMask();
    });

    const Bitmap picture = Screenshot();
    EXPECT_EQ(Graphics::Statistics().items, 4) << "two fills, and the entry and leave of the translucent mask";
    int cut = 0;
    for (int y = 95; y < 206; ++y)
    {
        for (int x = 5; x < 215; ++x)
        {
            ASSERT_EQ(picture.At(x, y) == Red, picture.At(x + 260, y) == Red) << x << ", " << y;
            cut += picture.At(x, y) == Red;
        }
    }
    EXPECT_EQ(cut, 201 * 101);
}

TEST_F(Rendering, APostPassSeesItsCameraButNotWhatFollowsAndAFillLastsOneFrame)
{
    struct SwapChannels : PostPass
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            destination.Blit(source, material.get());
        }

        std::shared_ptr<Material> material = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
    };
    AddSquare(Red, {0, 0});
    const Mesh overlay = Quad({100, 0, 40, 40});
    AddSketch([&](DrawList& list) { list.Add({.mesh = &overlay, .tint = Red}); });
    auto& pass = camera.GetNode().AddComponent<SwapChannels>();
    EXPECT_THAT(PixelAt(9, 9), IsColor(Blue));
    EXPECT_THAT(PixelAt(109, 9), IsColor(Red));

    pass.SetEnabled(false);
    Graphics::FillScreen({0, 1, 0, 0.5f});
    EXPECT_THAT(PixelAt(109, 9), IsColor({127, 128, 0}));
    StepFrames();
    EXPECT_THAT(PixelAt(9, 9), IsColor(Red));
}

TEST_F(Rendering, ASteadyPassIsKeptWhileNothingBelowItChangesAndWhatFollowsIsRedrawnOverIt)
{
    struct CountingPass : PostPass
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            ++renders;
            destination.Blit(source, material.get());
        }
        std::uint64_t SteadyKey() const override { return key; }

        std::shared_ptr<Material> material = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
        std::uint64_t key = 1;
        int renders = 0;
    };
    SpriteRenderer& square = AddSquare(Red, {0, 0});
    Mesh overlay = Quad({100, 0, 40, 40});
    AddSketch([&](DrawList& list) { list.Add({.mesh = &overlay, .tint = Green}); });
    auto& pass = camera.GetNode().AddComponent<CountingPass>();
    EXPECT_THAT(PixelAt(9, 9), IsColor(Blue));
    EXPECT_EQ(pass.renders, 1);

    overlay = Quad({200, 0, 40, 40});
    const Bitmap moved = Screenshot();
    EXPECT_THAT(moved.At(209, 9), IsColor(Green));
    EXPECT_THAT(moved.At(109, 9), IsColor(Black));
    EXPECT_THAT(moved.At(9, 9), IsColor(Blue));
    EXPECT_EQ(pass.renders, 1);

    // Switched off and on again, it draws anew.
    pass.SetEnabled(false);
    EXPECT_THAT(PixelAt(9, 9), IsColor(Red));
    pass.SetEnabled(true);
    EXPECT_THAT(PixelAt(9, 9), IsColor(Blue));
    EXPECT_EQ(pass.renders, 2);

    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { square.GetNode().SetLocalPosition({50, 0, 0}); }, [&] { pass.key = 2; }, [&] { pass.key = 0; }})
    {
        const int before = pass.renders;
        change();
        EXPECT_THAT(PixelAt(59, 9), IsColor(Blue));
        EXPECT_EQ(pass.renders, before + 1);
    }
    Screenshot();
    EXPECT_EQ(pass.renders, 6) << "a pass of key 0 runs every frame";
}

TEST_F(Rendering, APassThatStartsAsItComesOnShowsItsPictureFramesLaterAndItsTargetsServeOthersAfterTheLastPass)
{
    /// Swaps the channels; when it may, it only reads the picture as it comes on and shows it two frames later, as a
    /// costly pass spreads its work.
    struct StartingPass : PostPass
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            ++renders;
            destination.Blit(source, material.get());
        }
        std::uint64_t SteadyKey() const override { return 1; }
        bool Start(const Texture& source) override
        {
            ++starts;
            read = std::make_unique<RenderTarget>(source.Width(), source.Height());
            read->Blit(source, material.get());
            going = true;
            return true;
        }
        Progress Continue(RenderTarget& destination) override
        {
            if (!read)
            {
                return Progress::Lost;
            }
            if (std::exchange(going, false))
            {
                return Progress::Going;
            }
            ++finishes;
            destination.CopyFrom(*read, destination.Area());
            return Progress::Done;
        }

        std::shared_ptr<Material> material = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
        std::unique_ptr<RenderTarget> read;
        bool going = false;
        int renders = 0;
        int starts = 0;
        int finishes = 0;
    };
    // One frame as the window draws it; a screenshot finishes what a pass began.
    const auto frame = [] { return DrawnFrame(); };
    SpriteRenderer& square = AddSquare(Red, {0, 0});
    Mesh overlay = Quad({100, 0, 40, 40});
    bool overlayShown = false;
    AddSketch([&](DrawList& list) {
        if (overlayShown)
        {
            list.Add({.mesh = &overlay, .tint = Green});
        }
    });
    frame();
    auto& pass = camera.GetNode().AddComponent<StartingPass>();
    // Over drawings that stay as they were, it draws its picture at once.
    EXPECT_THAT(frame().At(9, 9), IsColor(Blue));
    EXPECT_EQ(std::tuple(pass.starts, pass.renders), std::tuple(0, 1));

    // As it comes on with new drawings over it, as a blur behind a window that opens, it spreads its work.
    const auto comeOnUnderTheOverlay = [&] {
        pass.SetEnabled(false);
        overlayShown = false;
        frame();
        pass.SetEnabled(true);
        overlayShown = true;
    };
    // It is shown in the frame after the one that finished it; until then, what moves over it is drawn over the
    // picture below as it was, also in the frame that finishes it.
    comeOnUnderTheOverlay();
    for (const float x : {100.0f, 20.0f, 100.0f})
    {
        overlay = Quad({x, 0, 40, 40});
        const Bitmap early = frame();
        EXPECT_THAT(early.At(9, 9), IsColor(Red));
        EXPECT_THAT(early.At(25, 9), IsColor(x == 20 ? Green : Red)) << x;
        EXPECT_THAT(early.At(109, 9), IsColor(x == 20 ? Black : Green)) << x;
    }
    const Bitmap shown = frame();
    EXPECT_THAT(shown.At(9, 9), IsColor(Blue));
    EXPECT_THAT(shown.At(109, 9), IsColor(Green)) << "what follows the pass is drawn over its finished picture";
    frame();
    EXPECT_EQ(std::tuple(pass.starts, pass.finishes, pass.renders), std::tuple(1, 1, 1));

    // Once on, it draws at once whenever what lies below changes, even in the frame after it started.
    for (const float x : {50.0f, 60.0f})
    {
        square.GetNode().SetLocalPosition({x, 0, 0});
        EXPECT_THAT(frame().At(static_cast<int>(x) + 9, 9), IsColor(Blue));
    }
    EXPECT_EQ(std::tuple(pass.starts, pass.renders), std::tuple(1, 3));
    comeOnUnderTheOverlay();
    EXPECT_THAT(frame().At(69, 9), IsColor(Red));
    square.GetNode().SetLocalPosition({0, 0, 0});
    EXPECT_THAT(frame().At(9, 9), IsColor(Blue));
    EXPECT_EQ(std::tuple(pass.starts, pass.finishes, pass.renders), std::tuple(2, 1, 4))
        << "a start that the next frame cannot finish is drawn anew";

    // Nor does a start that was dropped before the next frame leave the picture as it was.
    comeOnUnderTheOverlay();
    frame();
    pass.read.reset();
    EXPECT_THAT(frame().At(9, 9), IsColor(Blue));
    EXPECT_EQ(pass.renders, 5);

    comeOnUnderTheOverlay();
    EXPECT_THAT(Screenshot().At(9, 9), IsColor(Blue));
    EXPECT_EQ(std::tuple(pass.starts, pass.finishes), std::tuple(4, 2));

    // Once no pass runs, its pictures serve other temporary targets without new memory.
    pass.SetEnabled(false);
    EXPECT_THAT(frame().At(9, 9), IsColor(Red));
    pass.read.reset();
    const std::size_t gpuHeld = Texture::MemoryInUse().gpu;
    auto first = RenderTarget::GetTemporary(Screen::Width(), Screen::Height());
    auto second = RenderTarget::GetTemporary(Screen::Width(), Screen::Height());
    EXPECT_EQ(Texture::MemoryInUse().gpu, gpuHeld);

    // Once the picture has rested a second, they are let go; a pass that comes on again makes its pictures anew.
    const std::size_t targetBytes = first->GetTexture()->Width() * first->GetTexture()->Height() * sizeof(Color32);
    RenderTarget::ReleaseTemporary(std::move(first));
    RenderTarget::ReleaseTemporary(std::move(second));
    for (int rest = 0; rest < 59; ++rest)
    {
        frame();
    }
    EXPECT_EQ(Texture::MemoryInUse().gpu, gpuHeld);
    frame();
    EXPECT_EQ(RenderTarget::PooledCount(), 0U);
    EXPECT_EQ(Texture::MemoryInUse().gpu, gpuHeld - 2 * targetBytes);
    pass.SetEnabled(true);
    EXPECT_THAT(frame().At(9, 9), IsColor(Blue));
    EXPECT_THAT(Screenshot().At(109, 9), IsColor(Green));
}

TEST_F(Rendering, APassWhoseSettingsChangeOverDrawingsThatStayTakesThemAsTheyWereDrawnForIt)
{
    /// Swaps the channels while its key is odd, and copies the picture while it is even.
    struct KeyedPass : PostPass
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            destination.Blit(source, key % 2 ? swap.get() : nullptr);
        }
        std::uint64_t SteadyKey() const override { return key; }

        std::shared_ptr<Material> swap = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
        std::uint64_t key = 1;
    };
    // A scene with a pass, and over it a screen with a pass of its own, as the blurred or greyed cameras of the game.
    Camera& screen = AddScreenCamera();
    screen.SetDepth(1);
    screen.SetCullingMask(1 << 3);
    camera.SetCullingMask(1);
    camera.SetClear(CameraClear::SolidColor);
    SpriteRenderer& square = AddSquare(Red, {0, 0});
    AddSquare({255, 255, 0}, {100, 0}).GetNode().SetLayer(3);
    auto& scenePass = camera.GetNode().AddComponent<KeyedPass>();
    auto& screenPass = screen.GetNode().AddComponent<KeyedPass>();
    screenPass.key = 2;
    EXPECT_THAT(PixelAt(9, 9), IsColor(Blue));
    EXPECT_THAT(PixelAt(109, 9), IsColor({255, 255, 0}));

    const std::int64_t screenArea = std::int64_t{Screen::Width()} * Screen::Height();
    screenPass.key = 3;
    const Bitmap swapped = Screenshot();
    EXPECT_EQ(Graphics::Statistics().filledPixels, screenArea) << "only the last pass's own picture is drawn";
    EXPECT_THAT(swapped.At(9, 9), IsColor(Red));
    EXPECT_THAT(swapped.At(109, 9), IsColor({0, 255, 255}));

    // What it takes is drawn anew when a pass before it changes, or a drawing below it.
    scenePass.key = 2;
    EXPECT_THAT(PixelAt(9, 9), IsColor(Blue));
    square.GetNode().SetLocalPosition({50, 0, 0});
    screenPass.key = 4;
    EXPECT_THAT(PixelAt(59, 9), IsColor(Red));
    EXPECT_THAT(PixelAt(9, 9), IsColor(Black));
}

TEST_F(Rendering, PassesComingOnOverAPictureAtRestTakeItAsItIsAndSkipWhatAnOpaqueLayerHides)
{
    struct CountingPass : PostPass
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            ++renders;
            destination.Blit(source, material.get());
        }

        std::shared_ptr<Material> material = MaterialOf("vec4 Shade() { return SampleMain(vUv).bgra; }");
        int renders = 0;
    };
    // A scene camera that shows only its clear, and over it a screen whose backdrop hides it, as the main screen's.
    camera.SetClear(CameraClear::SolidColor);
    camera.SetBackgroundColor(Green.ToColor());
    Camera& screen = AddScreenCamera();
    screen.SetDepth(1);
    screen.SetCullingMask(1 << 3);
    camera.SetCullingMask(1);
    SpriteRenderer& backdrop = AddSprite(SpriteOf(Bitmap(540, 960, {30, 60, 90})), {0, 0});
    SpriteRenderer& square = AddSquare(Red, {100, 100}, 1);
    backdrop.GetNode().SetLayer(3);
    square.GetNode().SetLayer(3);
    auto& hidden = camera.GetNode().AddComponent<CountingPass>();
    auto& seen = screen.GetNode().AddComponent<CountingPass>();
    hidden.SetEnabled(false);
    seen.SetEnabled(false);
    Screenshot();

    hidden.SetEnabled(true);
    seen.SetEnabled(true);
    const Bitmap taken = Screenshot();
    EXPECT_EQ(hidden.renders, 0);
    EXPECT_EQ(seen.renders, 1);
    EXPECT_LE(Graphics::Statistics().filledPixels, taken.width * taken.height)
        << "only the pass's own picture is drawn";
    Graphics::Invalidate();
    EXPECT_TRUE(taken.pixels == Screenshot().pixels);
    EXPECT_THAT(taken.At(110, 110), IsColor({0, 0, 255}));
}

TEST_F(Rendering, ABrokenShaderIsReportedOnceAndTheRestIsDrawn)
{
    ExpectError("Can't compile the shader 'Broken'");
    AddSquare(Red, {0, 0}).SetMaterial(MaterialOf("//! name Broken\nnonsense"));
    AddSquare(Green, {100, 0});
    Screenshot();
    Graphics::Invalidate();
    EXPECT_THAT(PixelAt(109, 9), IsColor(Green));
    EXPECT_EQ(LogCount("Can't compile"), 1);
}

TEST_F(Rendering, GlyphsAreOutlinedAndStayCrispInALargerWindow)
{
    const std::shared_ptr<Font> font = LoadFont();
    std::vector<ShapedGlyph> shaped;
    font->Shape(U"I", shaped);
    GlyphMesh text;
    text.Reset(font, {.width = 0.1f, .color = Red});
    text.Add({.id = shaped.at(0).id, .pen = {20, 20}, .size = 40, .color = White});
    AddSketch([&](DrawList& list) { text.Submit(list, {}); });

    for (const int scale : {1, 3})
    {
        const Bitmap picture = Screenshot(static_cast<float>(scale));
        const auto row = std::span(&picture.At(0, 34 * scale), 60 * scale);
        const auto outline = std::ranges::count(row, Red);
        const auto letter = std::ranges::count(row, White);
        EXPECT_NEAR(outline, 8 * scale, 4);
        EXPECT_GE(letter, 4 * scale);
        EXPECT_LE(std::ssize(row) - std::ranges::count(row, Black) - outline - letter, 6) << "blurred pixels";
    }
}

TEST(Font, ShapesKernedLatinAndCyrillicLetterByLetter)
{
    EXPECT_FALSE(Font::Load({1, 2, 3}));
    const std::shared_ptr<Font> font = LoadFont();
    EXPECT_TRUE(font->HasGlyph(U'Ж'));
    EXPECT_FALSE(font->HasGlyph(U'漢'));

    std::vector<ShapedGlyph> alone;
    std::vector<ShapedGlyph> run;
    font->Shape(U"A", alone);
    font->Shape(U"AV fi Ж", run);
    ASSERT_EQ(run.size(), 7u);
    EXPECT_LT(run[0].advance, alone[0].advance);
    EXPECT_EQ(run[6].cluster, 6u);
    EXPECT_FALSE(font->Image(run[2].id, 32).page);
}

TEST_F(Rendering, AMeshRendererFollowsItsNodeAndItsMesh)
{
    const auto material = std::make_shared<Material>(Shader::Plain());
    material->SetMainTexture(SpriteOf(Bitmap(4, 4, Red))->GetTexture());
    auto& renderer = Node::Create("mesh").AddComponent<MeshRenderer>();
    renderer.SetMaterial(material);
    renderer.GetNode().SetPosition({100, 100, 0});
    EXPECT_THAT(PixelAt(110, 110, Uniform::Expected), IsColor(Black));

    renderer.SetMesh(std::make_shared<Mesh>(Quad({0, 0, 20, 20})));
    EXPECT_THAT(PixelAt(110, 110), IsColor(Red));
    *renderer.GetMesh() = Quad({20, 0, 20, 20});
    EXPECT_THAT(PixelAt(110, 110), IsColor(Black));
    EXPECT_THAT(PixelAt(130, 110), IsColor(Red));
}

} // namespace
} // namespace Platform
