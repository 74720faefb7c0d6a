#pragma once

#include "platform/app/application.h"
#include "platform/objects/node.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/temp_folder.h"

namespace Bench
{

/// The ground of a drawing benchmark's scene: an application of its own over a scratch data folder, and one canvas
/// whose graphics are placed by their centres from its bottom-left corner.
class CanvasScene
{
protected:
    /// A graphic of `size` centred at `centre`.
    template <class T>
    T& Add(Platform::Vector2 centre, Platform::Vector2 size)
    {
        T& graphic = Platform::Node::Create("graphic", &canvas).AddComponent<T>();
        graphic.GetRectTransform().SetAnchors({0, 0}, {0, 0});
        graphic.GetRectTransform().SetSize(size);
        graphic.GetRectTransform().SetAnchoredPosition(centre);
        return graphic;
    }

    Testing::TempFolder folder;
    Platform::Application application{{.dataFolder = folder.Path()}};
    Platform::Node& canvas = Platform::Node::Create("canvas").AddComponent<Platform::Canvas>().GetNode();
};

} // namespace Bench
