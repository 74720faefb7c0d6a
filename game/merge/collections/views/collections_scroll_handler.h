#pragma once

#include "engine/ui/widgets/optimized_scroll_view.h"
#include "game/merge/collections/views/collections_line.h"
#include "game/ui/resource_tasks/resource_task_processor.h"
#include "platform/objects/template.h"

namespace Game::Collections
{

class CollectionsOptimizedScrollView final : public UI::DelegatedScrollView<CollectionsLine>
{
public:
    static void Describe(Type<CollectionsOptimizedScrollView>& type);

    CollectionsOptimizedScrollView() { objectSize = DefaultLineSize; }

    bool Empty() const { return queue.empty(); }

private:
    static constexpr Vector2 DefaultLineSize{0, 280};
};

/// Fills the list of collections, loads the pictures of the lines on show, and remembers how far it was scrolled.
class CollectionsScrollHandler final : public Component
{
public:
    static constexpr const char* PositionKey = "collections_view_position";

    static void Describe(Type<CollectionsScrollHandler>& type);

    void Init(std::shared_ptr<LocaleGroup> sceneStrings, CollectionIcon::ClickHandler clickHandler);
    void Activate();
    void Deactivate();
    void UpdateInfo();

protected:
    void OnDestroy() override { ReleaseResources(); }

private:
    void BuildList();
    void ReleaseResources();
    CollectionsLine* CreateView(RectTransform& parent);
    void SetupView(CollectionsLine& line, int index);
    void UnloadViewResources(CollectionsLine& line);
    /// `position` is the collection's in the sorted list.
    void OnLoadingDone(std::size_t position);

    Ref<CollectionsOptimizedScrollView> optimizedScrollView;
    std::shared_ptr<Template> collectionLineTemplate;

    Ref<ICollectionsManager> manager;
    std::shared_ptr<LocaleGroup> strings;
    CollectionIcon::ClickHandler onClick;
    std::vector<Ref<ICollection>> collections;
    /// For each line, a task for each of its collections.
    std::vector<Helpers::ResourceTaskList> lineTasks;
    Helpers::ResourceTaskProcessor processor;
    /// Held while the handler is active.
    std::optional<ResourceSystem::ResourceLoadTask> spinnerSprites;
};

} // namespace Game::Collections
