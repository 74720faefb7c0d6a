#pragma once

#include <memory>

#include "platform/graphics/drawable.h"
#include "platform/graphics/mesh.h"

namespace Platform
{

/// Shows a mesh in the world with its material's "_MainTex". Without a material it shows nothing.
class MeshRenderer : public Renderer
{
public:
    static void Describe(Type<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { ScreenChanges::Set(mesh, std::move(value)); }

    void Submit(DrawList& list) override;

private:
    std::shared_ptr<Mesh> mesh;
};

} // namespace Platform
