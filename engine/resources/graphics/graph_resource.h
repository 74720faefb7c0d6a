#pragma once

#include "engine/resources/composite_key.h"
#include "engine/resources/graphics/graph_resource_abstract.h"

namespace OrvelEngine::ResourceSystem
{

/// A sprite group of any of the four kinds. Its packs are released as soon as its atlases are built.
class GraphResource final : public GraphResourceAbstract,
                            public IGraphAnimResource,
                            public IGraphSceneResource,
                            public IGraphUiResource,
                            public IGraphParticleSystemResource
{
public:
    GraphResource(const CompositeKey& key, ResourceType type);

    std::shared_ptr<LoadedSprite> GetLoadedSprite(std::string_view spriteName, bool showLog = true) const override;
    std::shared_ptr<LoadedSprite> TryGetLoadedSprite(std::string_view spriteName) const override;
    std::shared_ptr<Sprite> TryGetSprite(std::string_view spriteName) const override;
    const LoadedSpritesMap& LoadedSprites() const override { return loadedSprites; }

private:
    std::string QualifiedName() const override;
    bool ReadGroupFiles() override;
    std::vector<ZipPackedAtlas> ListAtlases(const std::shared_ptr<ZipPack>& pack,
                                            const std::string& locale) const override;
    void AddSprite(std::shared_ptr<LoadedSprite> sprite) override;
    void OnAtlasesBuilt(bool showLog) override;
};

/// A single sprite. Its packs stay open until it is unloaded, so that its neighbours load without reopening them.
class SpriteResource final : public GraphResourceAbstract, public IGraphSpriteResource
{
public:
    explicit SpriteResource(const CompositeKey& key);

    std::string FullKey() const override { return ManagerKey(); }
    std::shared_ptr<LoadedSprite> GetLoadedSprite() const override;
    std::optional<Vector2> Position() const override;

private:
    std::string QualifiedName() const override { return FullKey(); }
    bool ReadGroupFiles() override;
    std::vector<ZipPackedAtlas> ListAtlases(const std::shared_ptr<ZipPack>& pack,
                                            const std::string& locale) const override;
    void AddSprite(std::shared_ptr<LoadedSprite> sprite) override;
};

} // namespace OrvelEngine::ResourceSystem
