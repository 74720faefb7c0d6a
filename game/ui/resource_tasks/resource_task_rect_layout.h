#pragma once

#include "game/ui/resource_tasks/resource_task_processor.h"
#include "platform/math/rect.h"
#include "platform/objects/component.h"

#include <optional>
#include <vector>

namespace Platform
{
class RectTransform;
}

namespace Game::Helpers::RectLayout
{

enum class RectLayoutScroll
{
    Vertical,
    Horizontal,
};

enum class RectLayoutStrategy
{
    LoadUnload,
    /// What has been loaded stays.
    Load,
};

class IResourceTaskRectElement : public virtual Object
{
public:
    virtual const RectTransform& LayoutRect() const = 0;
    virtual const ResourceTaskList& ResourceTasks() const = 0;
    /// Shows the element as waiting for its pictures.
    virtual void WaitLoading() = 0;
};

/// Has the pictures of a scrolled container's elements loaded as they near the viewport, and unloaded as they leave.
class ResourceTaskRectLayout final : public Component
{
public:
    static void Describe(Type<ResourceTaskRectLayout>& type);

    /// Visibility is looked at again when the container has moved by the first distance; elements within the second
    /// of the viewport count as visible.
    void Initialize(RectLayoutScroll scroll, RectLayoutStrategy strategy, ResourceTaskProcessor* resourceTaskProcessor,
                    float distanceToRecalcVisibility, float distanceMarginForLoad);
    void Add(IResourceTaskRectElement* element) { containerItems.emplace_back(element); }
    /// Looks again on the next frame, moved or not.
    void RecalcVisibility() { lastPosition.reset(); }

    Ref<Node> container;
    Ref<RectTransform> visibleRect;

protected:
    void OnUpdate() override;

private:
    Rect LoadedArea() const;

    RectLayoutScroll layoutScroll = RectLayoutScroll::Vertical;
    RectLayoutStrategy layoutStrategy = RectLayoutStrategy::LoadUnload;
    Ref<ResourceTaskProcessor> processor;
    float recalcDistance = 0;
    float loadMargin = 0;
    std::optional<float> lastPosition;
    std::vector<Ref<IResourceTaskRectElement>> containerItems;
};

} // namespace Game::Helpers::RectLayout
