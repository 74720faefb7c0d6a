#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/type.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/layout/layout_group.h"

#include <vector>

namespace OrvelEngine::UI
{

/// Shows a list of any length in a ScrollRect with only the views that fit the viewport, and a reserve on each side.
/// It sits on the content node, beside a layout group that only supplies spacing and padding. Views are placed by their
/// anchored position, so they must be anchored and pivoted at the content's start (its top, in a vertical list).
///
/// Call Initialize once, then SetListSize, then OnRectTransformChanged, and that again whenever the viewport is
/// resized. Derive from OptimizedScrollViewBase or DelegatedScrollView below, which know the views' class.
class OptimizedScrollView : public UiComponent
{
public:
    static void Describe(Type<OptimizedScrollView>& type);

    virtual void Initialize();
    virtual void OnRectTransformChanged();

    int ListSize() const { return listSize; }
    /// A new size refills every view; the same size does nothing.
    void SetListSize(int value);

    ScrollRect* GetScrollRect() const { return scrollRect; }
    /// Along the list's axis; the top of a vertical list is 1.
    virtual float NormalizedPosition() const;
    virtual void SetNormalizedPosition(float value);
    /// Scrolls so that an item starts the viewport.
    virtual void SetNormalizedPositionByIndex(int index);

protected:
    struct ObjData
    {
        Ref<Component> obj;
        Ref<RectTransform> rt;
    };

    /// Views kept ready beyond each end of the viewport.
    virtual int Reserve() const { return 1; }
    /// 0 is horizontal and 1 vertical.
    virtual int Axis() const = 0;
    virtual Vector2 GetObjectSize() const = 0;
    virtual Component* CreateView(RectTransform& parent) = 0;
    virtual void SetUpView(Component& view, int index) = 0;

    /// The index of the first view and the one after the last.
    virtual Vector2Int GetQueueFrame() const;
    /// Where the viewport starts and ends, counted in items, at a normalized position.
    virtual Vector2 CalcViewFrame(Vector2 position) const;
    virtual void UpdatePosition(RectTransform& view, int index);
    virtual Vector2 CalcPosition(const RectTransform& view, int index) const;

    void UpdateViewPortCapacity();
    float Spacing() const { return layoutGroup ? layoutGroup->Spacing() : 0; }
    Padding GetPadding() const { return layoutGroup ? layoutGroup->GetPadding() : Padding{}; }

    Ref<ScrollRect> scrollRect;
    /// Lengths along the axis: of one view and of the content.
    float templateSize = 0;
    float contentSize = 0;
    /// How many items fit the viewport.
    float viewPortCapacity = 0;
    /// The active views in list order, and the inactive ones with the last released at the back.
    std::vector<ObjData> queue;
    std::vector<ObjData> templatesPool;
    int queueFirstIndex = 0;

private:
    void OnScroll(Vector2 position);
    void UpdateContentSize();
    /// Without a view frame, the first view keeps its index where the list allows.
    void CreateQueue(std::optional<Vector2> viewFrame);
    int QueueEnd() const { return queueFirstIndex + static_cast<int>(queue.size()); }
    ObjData TakeView();
    void ReleaseView(const ObjData& view);
    void ShowItem(ObjData view, int index);
    void AddFirst();
    void AddLast();
    void RemoveFirst();
    void RemoveLast();

    Ref<LinearLayoutGroup> layoutGroup;
    int listSize = 0;
};

/// A recycling list whose views are components of class T.
template <class T>
class OptimizedScrollViewBase : public OptimizedScrollView
{
public:
    /// The views in use, in list order.
    std::vector<T*> ActiveTemplates() const
    {
        std::vector<T*> views;
        Collect(queue.begin(), queue.end(), views);
        return views;
    }

    /// Those, and then the pooled ones.
    std::vector<T*> AllTemplates() const
    {
        std::vector<T*> views = ActiveTemplates();
        Collect(templatesPool.rbegin(), templatesPool.rend(), views);
        return views;
    }

protected:
    /// A new view below `parent`.
    virtual T* CreateObject(RectTransform& parent) = 0;
    virtual void SetUpObject(T& view, int index) = 0;

private:
    Component* CreateView(RectTransform& parent) final { return CreateObject(parent); }
    void SetUpView(Component& view, int index) final { SetUpObject(static_cast<T&>(view), index); }

    template <class Iterator>
    static void Collect(Iterator from, Iterator to, std::vector<T*>& views)
    {
        for (; from != to; ++from)
        {
            views.push_back(static_cast<T*>(from->obj.Get()));
        }
    }
};

/// The usual recycling list: vertical, with views of the template's `objectSize` that its owner makes and fills.
/// A subclass describes itself with `type.Base<DelegatedScrollView<T>>()`.
template <class T>
class DelegatedScrollView : public OptimizedScrollViewBase<T>
{
public:
    static void Describe(Type<DelegatedScrollView>& type)
    {
        type.template Base<OptimizedScrollView>().Field("objectSize", &DelegatedScrollView::objectSize);
    }

    void SetDelegates(Callback<T*(RectTransform&)> create, Callback<void(T&, int)> setUp)
    {
        createDelegate = std::move(create);
        setUpDelegate = std::move(setUp);
    }

protected:
    int Axis() const override { return 1; }
    Vector2 GetObjectSize() const override { return objectSize; }
    T* CreateObject(RectTransform& parent) override { return createDelegate(parent); }
    void SetUpObject(T& view, int index) override { setUpDelegate(view, index); }

    Vector2 objectSize;

private:
    Callback<T*(RectTransform&)> createDelegate;
    Callback<void(T&, int)> setUpDelegate;
};

} // namespace OrvelEngine::UI
