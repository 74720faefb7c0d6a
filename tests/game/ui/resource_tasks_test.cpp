/*
 * Drives loading tasks through the processor and checks the order in which they report. MakeTask
 * gives each task callbacks that write to one shared list, frames then let the processor work, and
 * Settle hands the list over and empties it. Tests that need a change in mid-load first step until
 * the task is loading. Two tests differ: one calls a task's steps by hand, the other lets a
 * scrolling layout choose the tasks.
 */
#include "engine/resources/res_manager_provider.h"
#include "game/ui/resource_tasks/resource_task_rect_layout.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/resource_test.h"

#include <gmock/gmock.h>

namespace Game::Helpers
{
namespace
{

using namespace ResourceSystem;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using Task = ResourceTaskProcessor::Task;

class ResourceTasksTest : public Testing::ResourceTest, public virtual Object
{
protected:
    ResourceTasksTest() : ResourceTest("test-content/resources") { processor->StartProcess(); }

    /// The name's first letter is the task's group. Its loads are recorded as "+name" and its unloads as "-name".
    Task MakeTask(const std::string& name, const std::string& key = "items:gem")
    {
        const auto record = [this, name](char sign) {
            return Callback<void(ResourceTask&)>(this, [=, this](ResourceTask&) { steps.push_back(sign + name); });
        };
        return std::make_shared<ResourceTask>(name.substr(0, 1), ResourceType::Sprite, CompositeKey(key),
                                              ResourceTask::EventsHandler{record('+'), record('-')}, name);
    }

    std::vector<std::string> Settle()
    {
        StepFrames(20);
        return std::exchange(steps, {});
    }

    static void StepUntilLoading(const Task& task)
    {
        // A failed ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return task->State() == ResourceTaskState::Loading; }));
    }

    static std::vector<std::string> LoadedKeys()
    {
        return ResManagerProvider::Get(ResourceType::Sprite)->GetLoadedKeys();
    }

    // Declared ahead of the processor and so destroyed after it: a report made while the processor
    // goes still has its list.
    std::vector<std::string> steps;
    std::unique_ptr<ResourceTaskProcessor> processor = std::make_unique<ResourceTaskProcessor>();
};

TEST_F(ResourceTasksTest, UnloadsWaitUntilAnotherGroupHasLoaded)
{
    const Task old = MakeTask("x");
    processor->PreLoad(old);
    processor->UnLoad(old);
    processor->Load({MakeTask("a1"), MakeTask("a2"), MakeTask("b1"), MakeTask("b2")});
    // The unload of x waits until a further group begins: b1 shows that group a is complete, and
    // then -x comes before b2. x itself is loaded first, although its unload was already asked
    // for.
    EXPECT_THAT(Settle(), ElementsAre("+x", "+a1", "+a2", "+b1", "-x", "+b2"));
    // Asks for "A" where the tasks say "a": the group's name is matched without regard to case.
    EXPECT_EQ(processor->GetLoadedGroupItemsCount("A"), 2);
    EXPECT_EQ(processor->GetLoadedGroupItemsCount("x"), 0);
}

TEST_F(ResourceTasksTest, TheLastRequestWins)
{
    const Task task = MakeTask("a");
    processor->Load(task);
    processor->UnLoad(task);
    EXPECT_THAT(Settle(), IsEmpty());

    processor->Load(task);
    StepUntilLoading(task);
    processor->UnLoad(task);
    // A load under way is not broken off: it is reported, and the unload follows.
    EXPECT_THAT(Settle(), ElementsAre("+a", "-a"));
    EXPECT_THAT(LoadedKeys(), IsEmpty());

    processor->Load(task);
    StepUntilLoading(task);
    processor->UnLoad(task);
    processor->Load(task);
    // The unload and the second load cancel out, so the running load is the one report.
    EXPECT_THAT(Settle(), ElementsAre("+a"));

    // While a task is unloading, a request is kept as a flag: Load sets it and UnLoad takes it
    // back.
    task->ForceState(ResourceTaskState::UnLoading);
    processor->Load(task);
    EXPECT_TRUE(task->ForceToLoad());
    processor->UnLoad(task);
    EXPECT_FALSE(task->ForceToLoad());
}

TEST_F(ResourceTasksTest, ATaskUnloadedDuringItsLoadIsNotReportedAsLoaded)
{
    const Task task = MakeTask("a");
    processor->Load(task);
    StepUntilLoading(task);
    // Goes to the task and not to the processor, and here the load ends with no report.
    task->UnLoad();
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_EQ(task->ToString(), "[a] - items:gem Idle");
}

TEST_F(ResourceTasksTest, EveryStopRequestIsServedEvenIfTheProcessorGoesFirst)
{
    const auto unloadAll = [](const ResourceTaskList& tasks) {
        for (const Task& task : tasks)
        {
            task->UnLoad();
        }
    };
    const Task running = MakeTask("a");
    const Task queued = MakeTask("b", "items:coin");
    processor->Load({running, queued});
    StepUntilLoading(running);
    processor->StopProcess(ResourceTaskList{running}, unloadAll);
    // A second stop while the first is pending: each has its own tasks and callback, and the
    // queued task ends up idle without having loaded.
    processor->StopProcess(std::vector<ResourceTaskList>{{queued}}, unloadAll);
    EXPECT_THAT(Settle(), ElementsAre("+a", "-a"));
    EXPECT_EQ(queued->State(), ResourceTaskState::Idle);

    processor->StartProcess();
    processor->Load(running);
    StepUntilLoading(running);
    processor->StopProcess(ResourceTaskList{running}, unloadAll);
    // The callback must run although the processor is gone, or the key would stay loaded.
    processor.reset();
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_THAT(LoadedKeys(), IsEmpty());
}

class Row : public Component, public RectLayout::IResourceTaskRectElement
{
public:
    const RectTransform& LayoutRect() const override { return *GetComponent<RectTransform>(); }
    const ResourceTaskList& ResourceTasks() const override { return tasks; }
    void WaitLoading() override {}

    ResourceTaskList tasks;
};

TEST_F(ResourceTasksTest, AStepOutOfTurnIsRefusedAndNamesTheTask)
{
    const Task task = MakeTask("a");
    task->RevertState();
    EXPECT_FALSE(task->WaitUnLoading());
    task->UnLoadAsync().Stop();
    task->LoadAsync().Stop();
    ASSERT_TRUE(task->WaitLoading());
    EXPECT_FALSE(task->WaitLoading());
    for (const char* step : {"revert state", "wait unloading, incorrect current state.",
                             "unload async, incorrect current state.", "load async, incorrect current state."})
    {
        ExpectError(Platform::Format("ResourceTask: Can't {0} [a] - items:gem Idle", step));
    }
    ExpectError("ResourceTask: Can't wait loading, incorrect current state. [a] - items:gem WaitForLoading");

    // Neither queue holds a task that was moved on by hand.
    ExpectError("ResourceTaskProcessor. Can't remove task from load list.");
    EXPECT_FALSE(processor->UnLoad(task));
    task->LoadingDone();
    ASSERT_TRUE(task->WaitUnLoading());
    ExpectError("ResourceTaskProcessor. Can't remove task from unload list.");
    EXPECT_FALSE(processor->Load(task));
    steps.clear();
}

TEST_F(ResourceTasksTest, RectLayoutFollowsTheViewport)
{
    using namespace RectLayout;
    const auto box = [](const char* name, Node* parent, float y) -> RectTransform& {
        auto& rect = Node::Create(name, parent).AddComponent<RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({0, y});
        return rect;
    };
    RectTransform& viewport = box("Viewport", nullptr, 0);
    RectTransform& content = box("Content", &viewport.GetNode(), 0);
    auto& layout = viewport.GetNode().AddComponent<ResourceTaskRectLayout>();
    layout.container = &content.GetNode();
    layout.visibleRect = &viewport;
    layout.Initialize(RectLayoutScroll::Vertical, RectLayoutStrategy::LoadUnload, processor.get(), 50, 20);
    for (const auto& [name, y] : {std::pair{"a", 0.0f}, {"b", -110.0f}, {"c", -130.0f}})
    {
        auto& row = box(name, &content.GetNode(), y).GetNode().AddComponent<Row>();
        row.tasks = {MakeTask(name)};
        layout.Add(&row);
    }
    // The rows are 100 high, so b lies 10 outside the viewport and loads, while c lies 30 outside
    // and does not.
    EXPECT_THAT(Settle(), ElementsAre("+a", "+b"));

    content.SetAnchoredPosition({0, 40});
    // c now reaches 10 into the viewport, yet a scroll of 40 is too short to make the layout act.
    // At 130, a lies 30 outside on the other side and is unloaded after c has come in.
    EXPECT_THAT(Settle(), IsEmpty());
    content.SetAnchoredPosition({0, 130});
    EXPECT_THAT(Settle(), ElementsAre("+c", "-a"));
}

} // namespace
} // namespace Game::Helpers
