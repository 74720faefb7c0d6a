#pragma once

#include "platform/ui/canvas/graphic.h"
#include "platform/ui/layout.h"

namespace Platform
{

enum class ImageType
{
    Simple,
    /// The sprite's border keeps its size and the middle stretches. Without a border it is Simple.
    Sliced,
    Tiled,
    /// Shows only a share of the picture. A sprite with a border is sliced first, unless the fill is radial.
    Filled,
};

enum class FillMethod
{
    Horizontal, ///< From the left.
    Vertical,   ///< From the bottom.
    Radial,     ///< Clockwise from the top.
};

/// Shows a sprite in its rectangle. Without a sprite it shows nothing, though it still takes hits, unless it is solid.
class Image : public Graphic, public ILayoutElement
{
public:
    static void Describe(Type<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    /// Shown in place of the sprite while it is set; controls use it for their states.
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    /// A solid image without a sprite is a plain rectangle of its colour.
    bool IsSolid() const { return solid; }
    void SetSolid(bool value) { ScreenChanges::Set(solid, value); }

    ImageType GetType() const { return imageType; }
    void SetType(ImageType value) { SetMeshSetting(imageType, value); }
    /// Fits a simple or filled sprite into the rectangle without distorting it.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { SetMeshSetting(preserveAspect, value); }
    /// Scales the border of a sliced sprite and the tiles of a tiled one.
    float BorderScale() const { return borderScale; }
    void SetBorderScale(float value) { SetMeshSetting(borderScale, value); }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { SetMeshSetting(fillMethod, value); }
    /// Fills from the other side, or anticlockwise.
    bool FillReversed() const { return fillReversed; }
    void SetFillReversed(bool value) { SetMeshSetting(fillReversed, value); }

    /// Slices a sprite with a border into the filled part instead of cutting it there, so that a bar keeps its cap.
    bool FillKeepsEnd() const { return fillKeepsEnd; }
    void SetFillKeepsEnd(bool value) { SetMeshSetting(fillKeepsEnd, value); }

    /// The sprite's own size in canvas units; zero without a sprite.
    Vector2 NativeSize() const;
    /// Gives the rectangle that size, when there is a sprite.
    void SetNativeSize();

    const Texture* MainTexture() const override;
    void Submit(DrawList& list, float alpha) override;
    LayoutSizes GetLayoutSizes(int axis) override;

protected:
    void PopulateMesh(Mesh& target) override;

private:
    template <class T>
    void SetMeshSetting(T& setting, T value)
    {
        if (std::exchange(setting, value) != value)
        {
            SetVerticesDirty();
        }
    }

    void ReplaceSprite(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> value);
    float UnitsPerPixel() const;
    Rect DrawnArea() const;
    int FillAxis() const { return fillMethod == FillMethod::Vertical ? 1 : 0; }
    Rect SlicedArea() const;
    void CutToFill(Mesh& target, const Rect& area) const;
    void AddRadialFill(Mesh& target) const;

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    ImageType imageType = ImageType::Simple;
    bool solid = false;
    bool preserveAspect = false;
    float borderScale = 1;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillReversed = false;
    bool fillKeepsEnd = false;
};

} // namespace Platform
