#pragma once

#include "platform/ui/alignment.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/layout.h"

#include <optional>

namespace Platform
{

class Font;
class TextLayout;
class TextSpriteAsset;

/// Shows a text in its rectangle. It takes no hits unless it is made a raycast target.
///
/// The markup is <b>, <color=#rrggbb[aa]> and <link=id> with their closing tags, <sprite name="icon"> and <br>.
/// Anything else in angle brackets shows as it stands.
class Text : public Graphic, public ILayoutElement
{
public:
    static constexpr int AllCharacters = -1;

    static void Describe(Type<Text>& type);

    Text();
    ~Text() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    /// False shows tags literally, as texts that players wrote need.
    bool UsesMarkup() const { return markup; }
    void SetUsesMarkup(bool value);
    /// Whether columns that the text sets with runs of spaces line up, as in a fixed-pitch font.
    bool AlignsSpacedColumns() const { return spacedColumns; }
    void SetAlignsSpacedColumns(bool value);

    /// The font that was set, else the default one.
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> value);
    bool HasGlyph(char32_t character) const;
    void SetSpriteAsset(std::shared_ptr<TextSpriteAsset> value);

    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { SetLineSetting(fontSize, value); }
    /// Shrinks the text, down to the least size, until it fits the rectangle.
    bool AutoFit() const { return autoFit; }
    void SetAutoFit(bool value) { SetLineSetting(autoFit, value); }
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float value) { SetLineSetting(minFontSize, value); }
    bool Wraps() const { return wrap; }
    void SetWraps(bool value) { SetLineSetting(wrap, value); }
    /// The height of a line in ems. Capitals are centred in it.
    float LineHeight() const { return lineHeight; }
    void SetLineHeight(float value) { SetLineSetting(lineHeight, value); }
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { SetLineSetting(alignment, value); }

    /// In ems; 0 is no outline. `drop` shifts it down, which gives the letters a lip.
    void SetOutline(float width, Color color, float drop = 0);
    Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color value) { SetOutline(outlineWidth, value, outlineDrop); }

    /// How many characters are shown, for revealing a text; it changes no layout.
    int VisibleCharacters() const { return visibleCharacters; }
    void SetVisibleCharacters(int count);

    // These lay the text out first when that is due.
    /// Without markup; an icon counts as one.
    int CharacterCount();
    int LineCount();
    /// The size after auto-fit.
    float FittedFontSize();
    /// Of the longest line without wrapping, at the full font size.
    float PreferredWidth();
    /// At the rectangle's present width.
    float PreferredHeight();
    /// True when the text sticks out of its rectangle.
    bool Overflows();
    /// The id of the link under a screen point.
    std::optional<std::string> FindLinkAt(Vector2 screenPoint);
    /// The gap before a character, as a rectangle without width in the node's space, and the gap nearest to a point.
    Rect CaretRect(int index);
    int CaretIndexAt(Vector2 localPoint);

    void SetVerticesDirty() override;
    void Submit(DrawList& list, float alpha) override;
    LayoutSizes GetLayoutSizes(int axis) override;

protected:
    void OnRectChanged() override;

private:
    struct Cache;

    template <class T>
    void SetLineSetting(T& setting, T value)
    {
        if (std::exchange(setting, value) != value)
        {
            InvalidateLines();
        }
    }

    void InvalidateShape();
    void InvalidateLines();
    TextLayout& Shaped();
    TextLayout& Arranged();
    bool FitsAt(float size);
    float LargestFittingSize();
    void RebuildMeshes();

    std::string text;
    std::shared_ptr<Font> font;
    std::shared_ptr<TextSpriteAsset> spriteAsset;
    bool markup = true;
    bool spacedColumns = false;
    float fontSize = 32;
    float minFontSize = 12;
    bool autoFit = false;
    bool wrap = true;
    float lineHeight = 1.2f;
    Alignment alignment = Alignment::Center;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    float outlineDrop = 0;
    int visibleCharacters = AllCharacters;
    std::unique_ptr<Cache> cache;
};

} // namespace Platform
