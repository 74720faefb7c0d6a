/*
 * Compares the bounds of each element with the viewport, widened by a margin, and passes its tasks
 * to the processor to load or unload. Initialize empties the element list, so elements are added
 * after it. OnUpdate repeats the pass only when the container has moved far enough or
 * RecalcVisibility has cleared lastPosition.
 */
#include "game/ui/resource_tasks/resource_task_rect_layout.h"

#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace Game::Helpers::RectLayout
{

void ResourceTaskRectLayout::Describe(Type<ResourceTaskRectLayout>& type)
{
    type.Base<Component>()
        .Field("container", &ResourceTaskRectLayout::container)
        .Field("visibleRect", &ResourceTaskRectLayout::visibleRect)
        .Method("RecalcVisibility", &ResourceTaskRectLayout::RecalcVisibility);
}

void ResourceTaskRectLayout::Initialize(RectLayoutScroll scroll, RectLayoutStrategy strategy,
                                        ResourceTaskProcessor* resourceTaskProcessor, float distanceToRecalcVisibility,
                                        float distanceMarginForLoad)
{
    layoutScroll = scroll;
    layoutStrategy = strategy;
    processor = resourceTaskProcessor;
    recalcDistance = distanceToRecalcVisibility;
    loadMargin = distanceMarginForLoad;
    containerItems.clear();
    RecalcVisibility();
    SetEnabled(true);
}

void ResourceTaskRectLayout::OnUpdate()
{
    if (!processor)
    {
        return;
    }
    const Vector3 place = container->LocalPosition();
    const float position = layoutScroll == RectLayoutScroll::Vertical ? place.y : place.x;
    // The distance is measured from the last pass, not the last frame, so slow scrolling adds up.
    // With a recalcDistance of 50 and a pass at 100, 140 is skipped and 150 is served.
    if (lastPosition && std::abs(position - *lastPosition) < recalcDistance)
    {
        return;
    }
    lastPosition = position;

    const Rect area = LoadedArea();
    for (const Ref<IResourceTaskRectElement>& element : containerItems)
    {
        if (!element)
        {
            continue;
        }
        const ResourceTaskList& tasks = element->ResourceTasks();
        if (element->LayoutRect().BoundsIn(visibleRect->GetNode()).Overlaps(area))
        {
            // Load gives false for an empty list, which keeps front() from being called on one. It
            // gives true for loaded tasks too, hence the state check.
            if (processor->Load(tasks) && tasks.front()->State() != ResourceTaskState::LoadingDone)
            {
                element->WaitLoading();
            }
        }
        else if (layoutStrategy == RectLayoutStrategy::LoadUnload)
        {
            processor->UnLoad(tasks);
        }
    }
}

Rect ResourceTaskRectLayout::LoadedArea() const
{
    // With a loadMargin of 100 and vertical scrolling, a viewport from 0 to 600 in y becomes -100
    // to 700.
    const Vector2 margin = layoutScroll == RectLayoutScroll::Vertical ? Vector2(0, loadMargin) : Vector2(loadMargin, 0);
    const Rect& viewport = visibleRect->LocalRect();
    return Rect::FromCorners(viewport.Min() - margin, viewport.Max() + margin);
}

} // namespace Game::Helpers::RectLayout
