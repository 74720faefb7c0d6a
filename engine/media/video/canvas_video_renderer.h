#pragma once

#include "engine/media/video/video_player_interfaces.h"
#include "platform/ui/canvas/graphic.h"

namespace OrvelEngine::Video
{

/// The canvas graphic of a UI video player. It draws the geometry and the texture that the player hands it, and
/// rebuilds only while the player says a rebuild is worth doing.
class CanvasVideoRenderer final : public Graphic, public ICanvasVideoRenderer
{
public:
    static void Describe(Type<CanvasVideoRenderer>& type);

    std::shared_ptr<Material> GetMaterial() const override { return Graphic::GetMaterial(); }
    void SetMaterial(std::shared_ptr<Material> value) override { Graphic::SetMaterial(std::move(value)); }
    const PopulateMeshAction& OnPopulateMeshAction() const override { return populateMesh; }
    void SetOnPopulateMeshAction(PopulateMeshAction value) override { populateMesh = std::move(value); }
    const RebuildFunc& OnRebuild() const override { return rebuild; }
    void SetOnRebuild(RebuildFunc value) override { rebuild = std::move(value); }
    const TextureFunc& GetTexureFunc() const override { return texture; }
    void SetGetTexureFunc(TextureFunc value) override { texture = std::move(value); }
    /// Ignored unless the player asks for rebuilds.
    void SetVerticesDirty() override;
    void SetMaterialDirty() override { Graphic::SetMaterialDirty(); }
    Color GetColor() const override { return Graphic::GetColor(); }
    void SetColor(Color value) override { Graphic::SetColor(value); }

    /// The player's texture; the white one without.
    const Texture* MainTexture() const override;

protected:
    void PopulateMesh(Mesh& target) override;

private:
    PopulateMeshAction populateMesh;
    RebuildFunc rebuild;
    TextureFunc texture;
    /// Kept so that the pointer that MainTexture gives stays valid.
    mutable std::shared_ptr<Texture> shown;
};

} // namespace OrvelEngine::Video
