/*
 * Draws a string as glyph and icon meshes, and measures it for layout and carets. The work runs in
 * three stages that share the cache: Shaped turns the text into glyphs, Arranged places them in
 * lines within the rectangle, and RebuildMeshes makes what Submit adds to the draw list. Setters
 * only mark stages as outdated, and the next query or draw redoes what it needs. An outdated stage
 * makes the later ones outdated too, so code that reads the layout has to call Shaped or Arranged
 * first.
 */
#include "platform/ui/text/text.h"

#include "platform/core/screen_changes.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/text/glyph_mesh.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"
#include "platform/ui/text/text_layout.h"

namespace Platform
{

namespace
{

constexpr float FitPrecision = 0.25f;

} // namespace

/// The three stages from a string to its meshes; each is redone only when it is out of date.
struct Text::Cache
{
    struct IconMesh
    {
        // Points into the icons of the layout, so it holds only until the text is shaped again;
        // that also forces new meshes.
        const TextSprite* source = nullptr;
        Mesh mesh;
    };

    TextLayout layout;
    bool shaped = false;
    std::shared_ptr<Font> font;
    std::uint64_t spritesVersion = 0;

    bool arranged = false;

    bool meshed = false;
    Color32 meshColor;
    GlyphMesh glyphs;
    std::vector<IconMesh> icons;
};

void Text::Describe(Type<Text>& type)
{
    type.Base<Graphic>()
        .Field("text", &Text::GetText, &Text::SetText)
        .Field("markup", &Text::UsesMarkup, &Text::SetUsesMarkup)
        .Field("spacedColumns", &Text::AlignsSpacedColumns, &Text::SetAlignsSpacedColumns)
        .Field("size", &Text::FontSize, &Text::SetFontSize)
        .Field("autoFit", &Text::AutoFit, &Text::SetAutoFit)
        .Field("minSize", &Text::MinFontSize, &Text::SetMinFontSize)
        .Field("wrap", &Text::Wraps, &Text::SetWraps)
        .Field("lineHeight", &Text::LineHeight, &Text::SetLineHeight)
        .Field("align", &Text::GetAlignment, &Text::SetAlignment)
        .Field("outline", &Text::outlineWidth,
               [](Text& text, float width) { text.SetOutline(width, text.outlineColor, text.outlineDrop); })
        .Field("outlineColor", &Text::outlineColor,
               [](Text& text, Color color) { text.SetOutline(text.outlineWidth, color, text.outlineDrop); })
        .Field("outlineDrop", &Text::outlineDrop,
               [](Text& text, float drop) { text.SetOutline(text.outlineWidth, text.outlineColor, drop); })
        .Field("font", &Text::font, &Text::SetFont)
        .Field("spriteAsset", &Text::spriteAsset, &Text::SetSpriteAsset)
        .Property("VisibleCharacters", &Text::VisibleCharacters, &Text::SetVisibleCharacters)
        .Property("CharacterCount", &Text::CharacterCount)
        .Property("PreferredWidth", &Text::PreferredWidth)
        .Property("PreferredHeight", &Text::PreferredHeight)
        .Property("FittedFontSize", &Text::FittedFontSize)
        .Property("Overflows", &Text::Overflows)
        .Method("HasGlyph",
                [](const Text& text, std::string_view character) {
                    const std::u32string decoded = Utf8::Decode(character);
                    return !decoded.empty() && text.HasGlyph(decoded.front());
                })
        .Method("CaretRect", &Text::CaretRect);
}

Text::Text() : cache(std::make_unique<Cache>())
{
    SetRaycastTarget(false);
    cache->glyphs.SetModifier([this](Mesh& glyphMesh) { ApplyMeshModifiers(glyphMesh); });
}

Text::~Text() = default;

void Text::SetText(std::string_view value)
{
    if (text == value)
    {
        return;
    }
    text = value;
    InvalidateShape();
}

void Text::SetUsesMarkup(bool value)
{
    if (std::exchange(markup, value) != value)
    {
        InvalidateShape();
    }
}

void Text::SetAlignsSpacedColumns(bool value)
{
    if (std::exchange(spacedColumns, value) != value)
    {
        InvalidateShape();
    }
}

std::shared_ptr<Font> Text::GetFont() const
{
    return font ? font : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> value)
{
    font = std::move(value);
    InvalidateShape();
}

bool Text::HasGlyph(char32_t character) const
{
    const auto inUse = GetFont();
    return inUse && inUse->HasGlyph(character);
}

void Text::SetSpriteAsset(std::shared_ptr<TextSpriteAsset> value)
{
    spriteAsset = std::move(value);
    InvalidateShape();
}

void Text::SetOutline(float width, Color color, float drop)
{
    // The width takes part in shaping, while colour and drop only matter to the meshes.
    if (width != outlineWidth)
    {
        InvalidateShape();
    }
    outlineWidth = width;
    outlineColor = color;
    outlineDrop = drop;
    SetVerticesDirty();
}

void Text::SetVisibleCharacters(int count)
{
    if (std::exchange(visibleCharacters, count) != count)
    {
        // The count is applied when meshes are built, so revealing a text bit by bit repeats
        // neither shaping nor line breaking.
        SetVerticesDirty();
    }
}

int Text::CharacterCount()
{
    return Shaped().CharacterCount();
}

int Text::LineCount()
{
    return Arranged().LineCount();
}

float Text::FittedFontSize()
{
    return Arranged().FontSize();
}

float Text::PreferredWidth()
{
    // Leaves out the rectangle and the wrap setting, so that the width asked for doesn't depend on
    // the width given.
    return Shaped().Measure({.size = fontSize, .lineHeight = lineHeight}).x;
}

float Text::PreferredHeight()
{
    // A wrapped text is measured in the rectangle as it is now, so the width has to be settled
    // first. Auto-fit is ignored, as the full font size is used.
    return Shaped().Measure({GetRectTransform().LocalRect(), fontSize, lineHeight, wrap}).y;
}

bool Text::Overflows()
{
    return !FitsAt(FittedFontSize());
}

std::optional<std::string> Text::FindLinkAt(Vector2 screenPoint)
{
    const TextLayout& layout = Arranged();
    const Vector2 point = GetRectTransform().ScreenToLocalPoint(screenPoint);
    for (int i = 0; i < layout.CharacterCount(); ++i)
    {
        const int link = layout.Styled().styles[i].link;
        if (link != CharacterStyle::None && layout.CharacterBox(i).Contains(point))
        {
            return layout.Styled().links[link];
        }
    }
    return std::nullopt;
}

Rect Text::CaretRect(int index)
{
    // An index equal to the character count is allowed: it is the caret position after the last
    // character.
    Rect box = Arranged().CharacterBox(std::clamp(index, 0, CharacterCount()));
    box.width = 0;
    return box;
}

int Text::CaretIndexAt(Vector2 localPoint)
{
    const auto distanceTo = [&](int index) { return (CaretRect(index).Center() - localPoint).SqrMagnitude(); };
    int nearest = 0;
    for (int i = 1; i <= CharacterCount(); ++i)
    {
        // The strict comparison keeps the lower index when two are equally near.
        if (distanceTo(i) < distanceTo(nearest))
        {
            nearest = i;
        }
    }
    return nearest;
}

void Text::SetVerticesDirty()
{
    Graphic::SetVerticesDirty();
    cache->meshed = false;
}

void Text::Submit(DrawList& list, float alpha)
{
    if (text.empty())
    {
        return;
    }
    // Goes before the check below, because arranging anew clears the meshed flag.
    Arranged();
    // The colour goes into the letters, so that it leaves outlines and icons alone; its alpha fades them all.
    if (!cache->meshed || cache->meshColor != Color32(GetColor().WithAlpha(1)))
    {
        // The colour is compared at full alpha, so fading the text rebuilds nothing.
        RebuildMeshes();
    }

    DrawItem item;
    item.transform = GetNode().LocalToWorld();
    item.material = MaterialForRendering().get();
    item.tint = RenderColor().WithAlpha(RenderColor().a * Alpha() * alpha);
    if (cache->font)
    {
        cache->glyphs.Submit(list, item);
    }
    for (const Cache::IconMesh& icon : cache->icons)
    {
        list.Add({&icon.mesh, item.transform, icon.source->sprite->GetTexture().get(), icon.source->material.get(),
                  item.tint});
    }
}

LayoutSizes Text::GetLayoutSizes(int axis)
{
    return {0, axis == 0 ? PreferredWidth() : PreferredHeight(), -1};
}

void Text::OnRectChanged()
{
    Graphic::OnRectChanged();
    // Shaping doesn't depend on the rectangle, so only the lines are redone; Arranged then drops
    // the meshes too.
    cache->arranged = false;
}

void Text::InvalidateShape()
{
    cache->shaped = false;
    InvalidateLines();
}

void Text::InvalidateLines()
{
    cache->arranged = false;
    ScreenChanges::Mark();
    SetLayoutDirty();
}

TextLayout& Text::Shaped()
{
    const auto inUse = GetFont();
    // A change of sprite assets matters only to a text that has icons; others keep their shape.
    const bool iconsChanged = !cache->layout.Icons().empty() && cache->spritesVersion != TextSpriteAsset::Version();
    if (cache->shaped && (iconsChanged || cache->font != inUse))
    {
        InvalidateShape();
    }
    if (!cache->shaped)
    {
        cache->layout.Shape(text, markup, inUse.get(), (spriteAsset ? spriteAsset : TextSpriteAsset::Default()).get(),
                            spacedColumns, outlineWidth);
        cache->font = inUse;
        cache->spritesVersion = TextSpriteAsset::Version();
        cache->shaped = true;
    }
    return cache->layout;
}

bool Text::FitsAt(float size)
{
    return Shaped().Fits({GetRectTransform().LocalRect(), size, lineHeight, wrap});
}

// Halves the range between a size taken to fit and one known not to. From 10 to 40 it tries 25
// first and, after seven halvings, stops with a gap of about 0.23. This relies on a text that fits
// at one size also fitting at smaller ones.
float Text::LargestFittingSize()
{
    if (FitsAt(fontSize))
    {
        return fontSize;
    }
    // A minimum above the font size would turn the range around; this way the loop is skipped and
    // the font size returned.
    float fitting = std::min(minFontSize, fontSize);
    for (float tooLarge = fontSize; tooLarge - fitting > FitPrecision;)
    {
        const float middle = (fitting + tooLarge) / 2;
        (FitsAt(middle) ? fitting : tooLarge) = middle;
    }
    // If no size tried in the loop fits, this is still the lower end it began with, which was
    // never tested and may overflow.
    return fitting;
}

TextLayout& Text::Arranged()
{
    // Goes first, since finding the shape outdated clears the arranged flag tested below.
    TextLayout& layout = Shaped();
    // A disabled text hears nothing of its rectangle.
    if (!cache->arranged || !IsActiveAndEnabled())
    {
        const float size = autoFit ? LargestFittingSize() : fontSize;
        layout.Arrange({GetRectTransform().LocalRect(), size, lineHeight, wrap, alignment});
        cache->arranged = true;
        cache->meshed = false;
    }
    return layout;
}

void Text::RebuildMeshes()
{
    const TextLayout& layout = cache->layout;
    const std::vector<CharacterStyle>& styles = layout.Styled().styles;
    const float size = layout.FontSize();
    // A negative count shows everything, and one beyond the end is cut to the length.
    const int shown =
        visibleCharacters < 0 ? layout.CharacterCount() : std::min(visibleCharacters, layout.CharacterCount());
    cache->meshed = true;
    cache->meshColor = GetColor().WithAlpha(1);

    cache->glyphs.Reset(cache->font, {outlineWidth, outlineColor, {0, -outlineDrop}});
    for (const ShapedGlyph& glyph : layout.Glyphs())
    {
        const int index = static_cast<int>(glyph.cluster);
        // Ends at the first hidden character, which relies on glyphs coming in the order of their
        // clusters.
        if (index >= shown)
        {
            break;
        }
        const CharacterStyle& style = styles[index];
        const Color32 color = style.color ? Color32(*style.color) : cache->meshColor;
        // Glyph offsets are relative to the font size, so one shaping serves all the sizes that
        // auto-fit tries.
        cache->glyphs.Add({glyph.id, layout.Pen(index) + glyph.offset * size, size, color, style.bold});
    }

    cache->icons.clear();
    for (int i = 0; i < shown; ++i)
    {
        const TextLayout::Icon* icon =
            styles[i].icon == CharacterStyle::None ? nullptr : &layout.Icons()[styles[i].icon];
        // An icon without a sprite draws nothing, but its character still counts towards those
        // shown.
        if (!icon || !icon->source.sprite)
        {
            continue;
        }
        // The reference is used only within this round, as the next emplace_back may move the
        // elements.
        Mesh& iconMesh = cache->icons.emplace_back(&icon->source).mesh;
        const Vector2 pen = layout.Pen(i);
        // The area, like glyph offsets, is scaled by the font size: a corner at 0.5 lies 10 from
        // the pen at size 20.
        iconMesh.AddQuad(Rect::FromCorners(pen + icon->area.Min() * size, pen + icon->area.Max() * size),
                         icon->source.sprite->Uv());
        ApplyMeshModifiers(iconMesh);
    }
}

} // namespace Platform
