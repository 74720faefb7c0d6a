/*
 * Shows the areas as a scrolling list of reused cards and loads each area's picture on demand.
 * Initialize makes one task per area, then the list calls CreateCard and FillCard as cards come
 * into view, and a picture that arrives for an area with no card in view is unloaded. With the
 * completion argument, the cards first show the state before the completion, then the stamp, the
 * walk and the unlocking run one after another, each started by the end of the last, and the
 * window closes.
 */
#include "game/screens/areas/win_areas.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "platform/tweens/tween.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::Windows
{

using Helpers::ResourceTask;
using Helpers::ResourceTaskState;
using ResourceSystem::ResourceType;

namespace
{

const ConsoleLogger Logger("WinAreas");

constexpr const char* SpritesGroup = "areas_win";
constexpr const char* PreviewsGroup = "areas_previews";
constexpr float PauseBeforeClosing = 0.7f;

} // namespace

void WinAreas::Describe(Type<WinAreas>& type)
{
    type.Base<WindowAbstract>()
        .Field("areaTemplate", &WinAreas::areaTemplate)
        .Field("scrollView", &WinAreas::scrollView);
    // StartCompleteAnimation uses this inherited button without a null check.
    References::Required(type, {"btnClose"});
}

std::vector<ResourceSystem::ResourceLoadTask> WinAreas::GetResourcesForLoading()
{
    return {{ResourceType::UISprite, SpritesGroup, this}};
}

void WinAreas::Initialize(const WindowArgs& args)
{
    const bool areaCompleteAnimation = args[0].GetOr(false);
    areaManager = Container::Get<MergeGames::MergeGame::IAreaManager>();
    areas = areaManager->Areas();
    const int current = areaManager->CurrentArea() ? areaManager->CurrentArea()->Index : 0;
    if (areaCompleteAnimation)
    {
        // The player's progress has already moved on. With the player now in area 3, area 2 is the
        // finished one and 3 is to be unlocked; past the last area, the current one is itself the
        // finished one and nothing is unlocked.
        const bool allFinished = !areaManager->TryGetCurrentAreaProgress().inArea;
        prevAreaIndex = allFinished ? current : current - 1;
        curAreaIndex = allFinished ? NoArea : current;
    }

    taskProcessor.StartProcess();
    // TaskOf finds a task by its position, so areas must be listed in the order of their indexes,
    // from 0. Each task gets a pointer into the window's own copy, which must not be reassigned or
    // grow afterwards.
    for (const auto& area : areas)
    {
        const auto loaded = [this, index = area.Index](ResourceTask&) { OnLoadingDone(index); };
        resourceTasks.push_back(std::make_shared<ResourceTask>(area.Id, ResourceType::Sprite,
                                                               ResourceSystem::CompositeKey(PreviewsGroup, area.Id),
                                                               ResourceTask::EventsHandler{{this, loaded}, {}}, &area));
    }

    // The tasks and the two animation indexes must be set by now, because filling a card reads
    // both.
    scrollView->SetDelegates({this, &WinAreas::CreateCard}, {this, &WinAreas::FillCard});
    scrollView->Initialize();
    scrollView->SetListSize(static_cast<int>(areas.size()));
    // The animation needs the finished and the next card in view together, hence the point between
    // them.
    if (areaCompleteAnimation)
    {
        scrollView->SetNormalizedPositionForAnim(current);
    }
    else
    {
        scrollView->SetNormalizedPositionByIndex(current);
    }
    scrollView->OnRectTransformChanged();

    if (areaCompleteAnimation)
    {
        StartCompleteAnimation();
    }
}

void WinAreas::OnClose(bool forced)
{
    WindowAbstract::OnClose(forced);
    taskProcessor.StopProcess(resourceTasks, [](const Helpers::ResourceTaskList& tasks) {
        for (const auto& task : tasks)
        {
            task->UnLoad();
        }
    });
}

WinAreas::AreaView* WinAreas::CreateCard(RectTransform& parent)
{
    Node& node = areaTemplate->GetNode().Clone(&parent.GetNode());
    node.SetActive(true);
    auto* card = node.GetComponent<AreaView>();
    card->Init(areaManager, Locale());
    return card;
}

void WinAreas::FillCard(AreaView& card, int areaIndex)
{
    const auto& task = TaskOf(areaIndex);
    // The card has come back into view with the area it had before, so its look stands and only
    // the picture may be needed again. One still loading needs no request, as OnLoadingDone will
    // find this card.
    if (card.Index() == areaIndex)
    {
        // Its picture is dropped if it arrives while the card is out of view.
        if (task->State() != ResourceTaskState::Loading)
        {
            RequestPicture(card);
        }
        return;
    }

    const bool isNew = card.Index() == NoArea;
    if (!isNew)
    {
        // This must come before SetUpCard, which changes the index by which the old picture's task
        // is found.
        ReleasePicture(card);
    }
    SetUpCard(card, areaIndex);
    if (isNew && task->State() == ResourceTaskState::Idle)
    {
        taskProcessor.PreLoad(task);
    }
    RequestPicture(card);
}

void WinAreas::SetUpCard(AreaView& card, int areaIndex)
{
    card.Setup(areaIndex, areas[static_cast<std::size_t>(areaIndex)], TaskOf(areaIndex).get(),
               areaIndex == std::ssize(areas) - 1);
    // Overrides the look that Setup gives, so that the animation has something to change: the new
    // area still appears locked and the finished one still current. Outside the animation both
    // indexes are -1 and match no area.
    if (areaIndex == curAreaIndex)
    {
        card.SetLocked();
    }
    else if (areaIndex == prevAreaIndex)
    {
        card.SetAsCurrent();
    }
}

WinAreas::AreaView* WinAreas::FindCard(int areaIndex) const
{
    const std::vector<AreaView*> cards = scrollView->ActiveTemplates();
    const auto found = std::ranges::find(cards, areaIndex, &AreaView::Index);
    return found != cards.end() ? *found : nullptr;
}

const Helpers::ResourceTaskProcessor::Task& WinAreas::TaskOf(int areaIndex) const
{
    return resourceTasks.at(static_cast<std::size_t>(areaIndex));
}

void WinAreas::ReleasePicture(AreaView& card)
{
    card.OnBeforeUnLoading();
    const auto& task = TaskOf(card.Index());
    // When the list is rebuilt its cards swap areas, so another one may have taken this picture over.
    const bool takenOver = std::ranges::any_of(
        scrollView->ActiveTemplates(), [&](AreaView* other) { return other != &card && other->ContainsTask(*task); });
    // A picture taken over is not unloaded, as the other card still shows it; this card only
    // forgets the task. If unloading fails, the card keeps its task.
    if (takenOver || taskProcessor.UnLoad(task))
    {
        card.OnIconResourcesUnloaded();
    }
    else
    {
        Logger.WarningFormat("Unloading Error {0}", task->ToString());
    }
}

void WinAreas::RequestPicture(AreaView& card)
{
    const auto& task = TaskOf(card.Index());
    if (!taskProcessor.Load(task))
    {
        Logger.WarningFormat("Loading Error {0}", task->ToString());
    }
    else if (task->State() == ResourceTaskState::LoadingDone)
    {
        card.OnLoadingDone(*task);
    }
    else
    {
        card.WaitLoading();
    }
}

// Looks the card up by area when the picture arrives, since the card that asked for it may show
// another area by then.
void WinAreas::OnLoadingDone(int areaIndex)
{
    const auto& task = TaskOf(areaIndex);
    if (AreaView* card = FindCard(areaIndex))
    {
        card->OnLoadingDone(*task);
    }
    else if (!taskProcessor.UnLoad(task))
    {
        Logger.WarningFormat("Force unload error {0}", task->ToString());
    }
}

void WinAreas::StartCompleteAnimation()
{
    AreaView* finished = FindCard(prevAreaIndex);
    if (!finished || (curAreaIndex != NoArea && !FindCard(curAreaIndex)))
    {
        // Cleared before the cards are set up again, because SetUpCard reads them: the cards then
        // show the real progress, and the window stays open as an ordinary list.
        prevAreaIndex = NoArea;
        curAreaIndex = NoArea;
        for (AreaView* card : scrollView->AllTemplates())
        {
            SetUpCard(*card, card->Index());
        }
        Logger.Error("Animation error! Couldn't find area!");
        return;
    }
    // Scrolling stays off until the window closes, because WalkToNextArea looks both cards up
    // again and relies on finding them.
    scrollView->SetInteractible(false);
    btnClose->GetNode().SetActive(false);
    finished->AnimComplete({this, curAreaIndex == NoArea ? &WinAreas::CloseAfterPause : &WinAreas::WalkToNextArea});
}

void WinAreas::WalkToNextArea()
{
    AreaView* next = FindCard(curAreaIndex);
    const auto unlock = [this, next] { next->AnimUnlock({this, &WinAreas::CloseAfterPause}); };
    FindCard(prevAreaIndex)->AnimChars(*next, {this, unlock});
}

void WinAreas::CloseAfterPause()
{
    // Both endings lead here: straight from the stamp after the last area, or from the unlocking
    // of the next one.
    Tween::Wait(this, PauseBeforeClosing).OnComplete(this, &WinAreas::Close);
}

} // namespace Game::Windows
