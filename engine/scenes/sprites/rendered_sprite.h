#pragma once

#include "engine/scenes/sprites/orvel_abstract_sprite.h"

namespace OrvelEngine
{
/// A sprite component that draws through a renderer of class R on its node, which it adds when there is none.
template <class R>
class RenderedSprite : public OrvelAbstractSprite
{
public:
    R& GetRenderer() const { return *renderer; }
    std::shared_ptr<Material> GetMaterial() const override { return renderer->GetMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) override { renderer->SetMaterial(std::move(material)); }

    void ResetSprite() override
    {
        ClearNames();
        SetLoadedSprite(nullptr);
        ApplyDefaultSprite();
    }

protected:
    void OnAttach() override { renderer = &GetNode().template GetOrAddComponent<R>(); }

private:
    Ref<R> renderer;
};
} // namespace OrvelEngine
