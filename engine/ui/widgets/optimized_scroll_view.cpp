/*
 * Keeps a sliding window of views over a longer list, where the view at place i of the queue shows
 * item queueFirstIndex + i. OnScroll turns the scroll position into a frame counted in items, then
 * trims and extends the window to match. Views that leave go to templatesPool and are taken from
 * there before new ones are created. A jump beyond the window, a resize or a new list size
 * rebuilds it through CreateQueue. Initialize has to come first, because capacity, content size
 * and positions all depend on the templateSize it measures.
 */
#include "engine/ui/widgets/optimized_scroll_view.h"

#include <algorithm>
#include <cmath>

namespace OrvelEngine::UI
{

namespace
{

// Absorbs float rounding when checking whether the viewport has reached the end of the list.
constexpr float EndTolerance = 0.00001f;

int Ceil(float value)
{
    return static_cast<int>(std::ceil(value));
}

} // namespace

void OptimizedScrollView::Describe(Type<OptimizedScrollView>& type)
{
    using View = OptimizedScrollView;
    type.Base<UiComponent>()
        .Field("scrollRect", &View::scrollRect)
        .Property("ListSize", &View::ListSize, &View::SetListSize)
        .Property("NormalizedPosition", &View::NormalizedPosition, &View::SetNormalizedPosition)
        .Method("SetNormalizedPositionByIndex", &View::SetNormalizedPositionByIndex);
}

void OptimizedScrollView::Initialize()
{
    scrollRect->OnValueChanged.AddListener(this, &OptimizedScrollView::OnScroll);
    layoutGroup = GetComponent<LinearLayoutGroup>();
    if (layoutGroup)
    {
        // Disabled so that it doesn't compete with UpdatePosition over where views go. Its spacing
        // and padding are still read.
        layoutGroup->SetEnabled(false);
    }
    templateSize = GetObjectSize()[Axis()];
}

void OptimizedScrollView::OnRectTransformChanged()
{
    // Must come first, as both the frame and the queue are worked out from the capacity.
    UpdateViewPortCapacity();
    CreateQueue(CalcViewFrame(scrollRect->NormalizedPosition()));
}

void OptimizedScrollView::SetListSize(int value)
{
    if (std::exchange(listSize, value) != value)
    {
        UpdateContentSize();
        CreateQueue(std::nullopt);
    }
}

float OptimizedScrollView::NormalizedPosition() const
{
    return scrollRect->NormalizedPosition()[Axis()];
}

void OptimizedScrollView::SetNormalizedPosition(float value)
{
    if (Axis() == 1)
    {
        scrollRect->SetVerticalNormalizedPosition(value);
    }
    else
    {
        scrollRect->SetHorizontalNormalizedPosition(value);
    }
}

void OptimizedScrollView::SetNormalizedPositionByIndex(int index)
{
    const float hidden = static_cast<float>(listSize) - viewPortCapacity;
    // With 100 items and 10 fitting, 90 are hidden, so item 18 gives 0.2, or 0.8 in a vertical
    // list. Items too near the end to start the viewport give 1, and this branch also avoids
    // dividing by zero when the list just fits.
    const float travelled = hidden <= static_cast<float>(index) ? 1 : static_cast<float>(index) / hidden;
    SetNormalizedPosition(Axis() == 1 ? 1 - travelled : travelled);
}

Vector2Int OptimizedScrollView::GetQueueFrame() const
{
    return queue.empty() ? Vector2Int{} : Vector2Int{queueFirstIndex, QueueEnd()};
}

Vector2 OptimizedScrollView::CalcViewFrame(Vector2 position) const
{
    const auto size = static_cast<float>(listSize);
    const float travelled = Axis() == 1 ? 1 - position.y : position.x;
    // The lower bound matters for a list shorter than the viewport, where the difference is
    // negative. With 20 items and 5.5 fitting, halfway gives 14.5 * 0.5 = 7.25 to 12.75.
    const float start = std::max((size - viewPortCapacity) * travelled, 0.0f);
    const float end = start + viewPortCapacity;
    if (size - end < EndTolerance)
    {
        // At the end, the frame is shifted back to finish on the last index instead of one past
        // it: 14.5 to 20 becomes 13.5 to 19. Short and empty lists are held at 0.
        return {std::max(start - (end - size + 1), 0.0f), std::max(size - 1, 0.0f)};
    }
    return {start, end};
}

void OptimizedScrollView::UpdatePosition(RectTransform& view, int index)
{
    view.SetAnchoredPosition(CalcPosition(view, index));
}

Vector2 OptimizedScrollView::CalcPosition(const RectTransform& view, int index) const
{
    const float offset = (templateSize + Spacing()) * static_cast<float>(index);
    Vector2 position = view.AnchoredPosition();
    // Later items of a vertical list lie further down, hence the minus: with views of 100 and a
    // spacing of 10, item 3 is at -330. The other coordinate is kept.
    position[Axis()] = Axis() == 1 ? -offset : offset;
    return position;
}

void OptimizedScrollView::OnScroll(Vector2 position)
{
    const Vector2 view = CalcViewFrame(position);
    const Vector2Int held = GetQueueFrame();
    // The viewport has left the window entirely, so rebuilding replaces stepping through all the
    // items between.
    if (view.x > static_cast<float>(held.y) || view.y < static_cast<float>(held.x))
    {
        CreateQueue(view);
        return;
    }

    // How far the viewport sticks out beyond the views at each end; negative where there are views to spare.
    const float before = static_cast<float>(held.x) - view.x;
    const float after = view.y - static_cast<float>(held.y);
    // Views are removed before others are added so that the additions can reuse them. The cast
    // rounds down, so a partly visible item isn't spare. With items 4 to 11 held, a frame of 7.25
    // to 12.75 and a reserve of 1, it finds 3 - 1 = 2 and drops items 4 and 5.
    for (int spare = static_cast<int>(-before) - Reserve(); spare > 0 && !queue.empty(); --spare)
    {
        RemoveFirst();
    }
    for (int spare = static_cast<int>(-after) - Reserve(); spare > 0 && !queue.empty(); --spare)
    {
        RemoveLast();
    }
    for (int missing = Reserve() + Ceil(before); missing > 0 && queueFirstIndex > 0; --missing)
    {
        AddFirst();
    }
    // Rounds up, so a partly visible item counts as missing. In the same example, 0.75 gives 1 + 1
    // = 2, which adds items 12 and 13.
    for (int missing = Reserve() + Ceil(after); missing > 0 && QueueEnd() < listSize; --missing)
    {
        AddLast();
    }
}

void OptimizedScrollView::UpdateViewPortCapacity()
{
    const float step = templateSize + Spacing();
    // A fraction is kept: a viewport of 605 with a step of 110 fits 5.5 items. A capacity of 0
    // makes CreateQueue leave the queue empty.
    viewPortCapacity = step > 0 ? scrollRect->Viewport().Size()[Axis()] / step : 0;
}

void OptimizedScrollView::UpdateContentSize()
{
    // There is one gap fewer than there are items, so one spacing is taken off.
    contentSize = (templateSize + Spacing()) * static_cast<float>(listSize) - Spacing() + GetPadding().Vertical();
    GetRectTransform().SetSizeAlong(Axis(), contentSize);
}

void OptimizedScrollView::CreateQueue(std::optional<Vector2> viewFrame)
{
    // Everything goes to the pool first, so the rebuild below reuses these views.
    for (const ObjData& view : queue)
    {
        ReleaseView(view);
    }
    queue.clear();
    if (viewPortCapacity <= 0)
    {
        queueFirstIndex = 0;
        return;
    }

    int end = 0;
    if (viewFrame)
    {
        queueFirstIndex = std::max(static_cast<int>(viewFrame->x) - Reserve(), 0);
        end = std::min(Reserve() + Ceil(viewFrame->y), listSize);
    }
    else
    {
        const int count = std::min(Reserve() + Ceil(viewPortCapacity), listSize);
        // Pulls the window back when the list has shrunk. With 5.5 fitting, a reserve of 1 and 8
        // items left, the count is 7, so a first index of 12 becomes 1.
        queueFirstIndex = std::min(queueFirstIndex, listSize - count);
        end = queueFirstIndex + count;
    }
    while (QueueEnd() < end)
    {
        AddLast();
    }
}

OptimizedScrollView::ObjData OptimizedScrollView::TakeView()
{
    if (templatesPool.empty())
    {
        const Ref<Component> view = CreateView(GetRectTransform());
        // A copy of a hidden template is hidden too.
        view->GetNode().SetActive(true);
        return {view, &view->GetNode().GetOrAddComponent<RectTransform>()};
    }
    // Takes the view released last, which still holds the content of its former item until
    // ShowItem refills it.
    ObjData view = std::move(templatesPool.back());
    templatesPool.pop_back();
    view.obj->GetNode().SetActive(true);
    return view;
}

void OptimizedScrollView::ReleaseView(const ObjData& view)
{
    // Views are hidden and kept, not destroyed.
    view.obj->GetNode().SetActive(false);
    templatesPool.push_back(view);
}

// The view is taken by value, so it stays valid even if SetUpView changes the queue.
void OptimizedScrollView::ShowItem(ObjData view, int index)
{
    // A pooled view may have shown another item, so the override has to set everything that
    // differs between items.
    SetUpView(*view.obj, index);
    UpdatePosition(*view.rt, index);
}

void OptimizedScrollView::AddFirst()
{
    const ObjData view = TakeView();
    queue.insert(queue.begin(), view);
    // The decrement comes first, giving the new view the index before the old first one.
    ShowItem(view, --queueFirstIndex);
}

void OptimizedScrollView::AddLast()
{
    queue.push_back(TakeView());
    // QueueEnd already counts the view just pushed, hence the minus one.
    ShowItem(queue.back(), QueueEnd() - 1);
}

void OptimizedScrollView::RemoveFirst()
{
    // Released before the erase, which would destroy the element that is passed by reference.
    ReleaseView(queue.front());
    queue.erase(queue.begin());
    ++queueFirstIndex;
}

void OptimizedScrollView::RemoveLast()
{
    ReleaseView(queue.back());
    // The first index stays, since QueueEnd follows from the queue's size.
    queue.pop_back();
}

} // namespace OrvelEngine::UI
