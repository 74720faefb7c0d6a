#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/screens/areas/areas_scroll_view.h"
#include "game/ui/resource_tasks/resource_task_processor.h"

#include <vector>

namespace Game::Windows
{

/// The list of all areas. Argument: whether to play the completion of an area, after which the window closes itself.
class WinAreas final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinAreas>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    using AreaView = MergeGames::MergeGame::AreaView;

    static constexpr int NoArea = -1;

    AreaView* CreateCard(RectTransform& parent);
    void FillCard(AreaView& card, int areaIndex);
    void SetUpCard(AreaView& card, int areaIndex);
    /// Null when the area is scrolled out of view.
    AreaView* FindCard(int areaIndex) const;

    void ReleasePicture(AreaView& card);
    void RequestPicture(AreaView& card);
    void OnLoadingDone(int areaIndex);
    const Helpers::ResourceTaskProcessor::Task& TaskOf(int areaIndex) const;

    void StartCompleteAnimation();
    void WalkToNextArea();
    void CloseAfterPause();

    Ref<AreaView> areaTemplate;
    Ref<MergeGames::MergeGame::AreasScrollView> scrollView;

    Ref<MergeGames::MergeGame::IAreaManager> areaManager;
    std::vector<MergeGames::MergeGame::Area> areas;
    /// The pictures, by area index.
    Helpers::ResourceTaskList resourceTasks;
    Helpers::ResourceTaskProcessor taskProcessor;
    /// During the animation: the area just finished, and the one just unlocked unless that was the last.
    int prevAreaIndex = NoArea;
    int curAreaIndex = NoArea;
};

} // namespace Game::Windows
