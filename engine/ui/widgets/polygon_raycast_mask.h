#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/canvas/image.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace OrvelEngine::UI
{

/// Narrows the area in which a node takes hits to a polygon, given in fractions of its picture. The polygon stretches
/// as a sliced image does, and is mirrored with a FlipImage. An empty one accepts every hit.
class PolygonRaycastMask final : public UiComponent, public IRaycastFilter
{
public:
    static void Describe(Type<PolygonRaycastMask>& type);

    /// Whether two segments meet. `point` is left alone when the second one starts on the line of the first.
    static bool IsLinesIntersects(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2,
                                  std::optional<Vector2>* point = nullptr);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;
    /// In the world.
    const std::vector<Vector2>& Polygon();

    /// Reads the node's FlipImage components again; otherwise that happens only on waking.
    void UpdateFlip();
    /// The points as they are shown, that is, mirrored.
    Vector2 GetPathPoint(int index) const;
    void SetPathPoint(int index, Vector2 point);

protected:
    void OnCreate() override;

private:
    /// What the world polygon was made from.
    struct Placement
    {
        std::uint64_t transformVersion = 0;
        Rect rect;
        const Sprite* slicedSprite = nullptr;

        bool operator==(const Placement&) const = default;
    };

    Placement CurrentPlacement() const;
    Vector2 Mirrored(Vector2 point) const;
    void CachePath();

    bool forceInitialRebuildLayout = false;
    std::vector<Vector2> polyPath;

    std::array<bool, 2> flips{};
    Ref<Image> slicedImage;
    bool needRebuildLayout = false;
    std::optional<Placement> cachedPlacement;
    std::vector<Vector2> cachedPath;
};

} // namespace OrvelEngine::UI
