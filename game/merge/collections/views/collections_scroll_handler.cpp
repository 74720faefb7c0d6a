/*
 * Fills a scroll view that reuses its lines, and loads pictures only for the lines that are set
 * up. Activate sorts the collections into one flat list and cuts it into a list of tasks per line.
 * The scroll view gets its lines through CreateView and SetupView, and SetupView gives a line its
 * share of the list and starts its tasks. A finished task comes back through OnLoadingDone, which
 * looks for the line that shows the collection. Init must come before Activate, and Deactivate
 * saves the scroll position and gives up the tasks.
 */
#include "game/merge/collections/views/collections_scroll_handler.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "platform/os/settings.h"

#include <algorithm>
#include <utility>

namespace Game::Collections
{

namespace
{

using Helpers::ResourceTask;
using ResourceSystem::ResourceType;

const ConsoleLogger Logger("CollectionsScrollHandler");

// Tasks are grouped by this number and a task's slot is used as an index into the line's items, so
// a line needs at least this many icons.
constexpr std::size_t PerLine = CollectionsLine::CollectionsCount;
constexpr float TopPosition = 1;

// Takes the pictures and the index from a line. Without the reset, SetupView would take the line
// as already set up when it gets the same index again, and would load nothing.
void Clear(CollectionsLine& line)
{
    line.OnIconResourcesUnloaded();
    line.ResetIndex();
}

// Goes to StopProcess along with the task lists, which are no longer in lineTasks by then.
void UnloadAll(const Helpers::ResourceTaskList& tasks)
{
    for (const auto& task : tasks)
    {
        task->UnLoad();
    }
}

} // namespace

void CollectionsOptimizedScrollView::Describe(Type<CollectionsOptimizedScrollView>& type)
{
    type.Base<DelegatedScrollView<CollectionsLine>>().Property("Empty", &CollectionsOptimizedScrollView::Empty);
}

void CollectionsScrollHandler::Describe(Type<CollectionsScrollHandler>& type)
{
    type.Base<Component>()
        .Field("optimizedScrollView", &CollectionsScrollHandler::optimizedScrollView)
        .Field("collectionLineTemplate", &CollectionsScrollHandler::collectionLineTemplate);
}

// Must run before Activate: BuildList reads the manager, and CreateView passes the strings and the
// click handler on to each new icon.
void CollectionsScrollHandler::Init(std::shared_ptr<LocaleGroup> sceneStrings,
                                    CollectionIcon::ClickHandler clickHandler)
{
    strings = std::move(sceneStrings);
    onClick = std::move(clickHandler);
    manager = Container::Get<ICollectionsManager>();
    optimizedScrollView->Initialize();
    optimizedScrollView->SetDelegates({this, &CollectionsScrollHandler::CreateView},
                                      {this, &CollectionsScrollHandler::SetupView});
}

void CollectionsScrollHandler::Activate()
{
    // A filled spinnerSprites also marks the handler as active, and ReleaseResources goes by it.
    spinnerSprites.emplace(ResourceType::UISprite, "spinner_white", this).Load();
    processor.StartProcess();
    // Comes before SetListSize, because the size is the number of task lists and SetupView looks
    // the tasks up by line index.
    BuildList();
    optimizedScrollView->SetListSize(static_cast<int>(lineTasks.size()));
    // The position is a share of the list's length, so it can only be set once that is known.
    optimizedScrollView->SetNormalizedPosition(std::clamp(Settings::GetFloat(PositionKey, TopPosition), 0.0f, 1.0f));
    optimizedScrollView->OnRectTransformChanged();
}

void CollectionsScrollHandler::Deactivate()
{
    Settings::SetFloat(PositionKey, optimizedScrollView->NormalizedPosition());
    // Lines waiting in the pool are cleared too. One that kept its index would be skipped by
    // SetupView after the next Activate.
    for (CollectionsLine* line : optimizedScrollView->AllTemplates())
    {
        Clear(*line);
    }
    ReleaseResources();
}

// Called by both Deactivate and OnDestroy. The first call empties spinnerSprites, so a second one
// does nothing.
void CollectionsScrollHandler::ReleaseResources()
{
    if (spinnerSprites)
    {
        // The exchange empties lineTasks before StopProcess runs, so a picture that finishes
        // during or after the stop makes OnLoadingDone return early.
        processor.StopProcess(std::exchange(lineTasks, {}), UnloadAll);
        std::exchange(spinnerSprites, std::nullopt)->UnloadResource();
    }
}

void CollectionsScrollHandler::UpdateInfo()
{
    for (CollectionsLine* line : optimizedScrollView->ActiveTemplates())
    {
        if (line->Index() != CollectionsLine::NoIndex)
        {
            line->UpdateInfo();
        }
    }
}

void CollectionsScrollHandler::BuildList()
{
    collections.clear();
    for (const auto& [name, collection] : manager->Collections())
    {
        collections.emplace_back(collection);
    }
    // Collections that compare equal keep the order in which the manager lists them.
    std::ranges::stable_sort(collections, [this](const Ref<ICollection>& first, const Ref<ICollection>& second) {
        return manager->CollectionsComparer(*first, *second) < 0;
    });

    // Rounds up, so that a last line that is only partly filled gets its list too. If a line held
    // 3, then 7 collections would make (7 + 2) / 3 = 3 lines.
    lineTasks.assign((collections.size() + PerLine - 1) / PerLine, {});
    for (std::size_t position = 0; position < collections.size(); ++position)
    {
        const Ref<ICollection>& collection = collections[position];
        ResourceTask::EventsHandler events;
        // Captures the position and not a line, since the line that shows the collection can
        // change before the loading ends.
        events.OnLoadingDone = {this, [this, position](ResourceTask&) { OnLoadingDone(position); }};
        lineTasks[position / PerLine].push_back(std::make_shared<ResourceTask>(
            collection->Name(), ResourceType::Sprite, ResourceSystem::CompositeKey(collection->ImageResKey()), events,
            collection));
    }
}

CollectionsLine* CollectionsScrollHandler::CreateView(RectTransform& parent)
{
    auto* line = collectionLineTemplate->Instantiate(&parent.GetNode()).GetComponent<CollectionsLine>();
    // Done here and not in SetupView, which runs again whenever the line is reused for another
    // index.
    for (const auto& icon : line->Items())
    {
        icon->OneTimeInit(strings, onClick);
    }
    return line;
}

void CollectionsScrollHandler::SetupView(CollectionsLine& line, int index)
{
    // A line that already has this index keeps its pictures, and an index past the end leaves the
    // line as it is.
    if (line.Index() == index || index >= std::ssize(lineTasks))
    {
        return;
    }
    // Must come before AssignCollections, because the old tasks are found through the index the
    // line still has.
    UnloadViewResources(line);
    // A pooled line that still had this index would unload the pictures when it is used again.
    for (CollectionsLine* other : optimizedScrollView->AllTemplates())
    {
        if (other->Index() == index)
        {
            Clear(*other);
        }
    }

    line.AssignCollections(collections, index);
    const Helpers::ResourceTaskList& tasks = lineTasks[static_cast<std::size_t>(index)];
    if (!processor.Load(tasks))
    {
        // The front task exists: BuildList makes no more lines than the collections need, so each
        // list holds at least one task.
        Logger.WarningFormat("LOAD ERROR {0}", *tasks.front());
        return;
    }
    for (std::size_t slot = 0; slot < tasks.size(); ++slot)
    {
        CollectionIcon& icon = *line.Items().at(slot);
        // A task can be done already at this point, and then its icon is filled at once. The
        // others wait for OnLoadingDone.
        if (tasks[slot]->State() == Helpers::ResourceTaskState::LoadingDone)
        {
            icon.OnIconResourceLoaded();
        }
        else
        {
            icon.WaitLoading();
        }
    }
}

void CollectionsScrollHandler::UnloadViewResources(CollectionsLine& line)
{
    if (line.Index() == CollectionsLine::NoIndex)
    {
        return;
    }
    const Helpers::ResourceTaskList& tasks = lineTasks[static_cast<std::size_t>(line.Index())];
    if (!processor.UnLoad(tasks))
    {
        Logger.WarningFormat("UNLOAD ERROR {0}", *tasks.front());
    }
    // The line is cleared even when the unloading failed, so it can be assigned anew.
    Clear(line);
}

void CollectionsScrollHandler::OnLoadingDone(std::size_t position)
{
    // After a deactivation, the stopping processor unloads the task.
    if (lineTasks.empty())
    {
        return;
    }
    // Pooled lines count too: one that comes back with the same index is not set up again.
    for (CollectionsLine* line : optimizedScrollView->AllTemplates())
    {
        if (line->Index() != CollectionsLine::NoIndex && line->OnLoadingDone(collections[position]))
        {
            return;
        }
    }
    if (const auto& task = lineTasks[position / PerLine][position % PerLine]; !processor.UnLoad(task))
    {
        Logger.WarningFormat("FORCE UNLOAD ERROR {0}", *task);
    }
}

} // namespace Game::Collections
