#include "game/screens/areas/area_view.h"

#include "engine/core/logger.h"
#include "engine/core/multiple_events_handler.h"
#include "platform/text/format.h"
#include "platform/tweens/spline.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/layout/fitters.h"
#include "platform/ui/layout/layout_group.h"

#include <algorithm>
#include <ranges>

namespace Game::MergeGames::MergeGame
{

namespace
{

constexpr const char* PortraitPrefix = "areas_char_";
constexpr int GreySaturation = -100;

constexpr float StampScale = 3;
constexpr float StampTime = 0.5f;
constexpr float StampPause = 0.1f;

constexpr float WalkTime = 2;
/// Between one character's start and the next one's.
constexpr float WalkStagger = 0.2f;
/// The share of the walk at which the first dot lights.
constexpr float FirstDotThreshold = 0.06f;

constexpr float UnlockTime = 0.7f;
constexpr float LockFall = 150;
constexpr float LockScale = 1.5f;
constexpr float LockScaleTime = 0.28f;
constexpr float LockFadeTime = 0.2f;

Vector3 WorldCentre(const Node& node)
{
    return node.TransformPoint(RectTransform::Of(&node)->LocalRect().Center());
}

} // namespace

void AreaView::Describe(Type<AreaView>& type)
{
    type.Base<Component>()
        .Field("caption", &AreaView::caption)
        .Field("progressPanel", &AreaView::progressPanel)
        .Field("progress", &AreaView::progress)
        .Field("progressText", &AreaView::progressText)
        .Field("spinner", &AreaView::spinner)
        .Field("areaIcon", &AreaView::areaIcon)
        .Field("areaIconEffects", &AreaView::areaIconEffects)
        .Field("lockedIcon", &AreaView::lockedIcon)
        .Field("completedPanel", &AreaView::completedPanel)
        .Field("portraitsPanel", &AreaView::portraitsPanel)
        .Field("portraits", &AreaView::portraits)
        .Field("dotsPanelLeft", &AreaView::dotsPanelLeft)
        .Field("dotsLeft", &AreaView::dotsLeft)
        .Field("dotsPanelRight", &AreaView::dotsPanelRight)
        .Field("dotsRight", &AreaView::dotsRight)
        .Property("Index", &AreaView::Index);
}

void AreaView::Init(IAreaManager* manager, std::shared_ptr<LocaleGroup> strings)
{
    areaManager = manager;
    locale = std::move(strings);
    index = -1;
    grayscale = areaIconEffects->Set<Effects::EffectHSXA>(true);
    grayscale->SetSaturation(GreySaturation);
}

void AreaView::Setup(int areaIndex, const Area& shownArea, Helpers::ResourceTask* task, bool isLast)
{
    area = shownArea;
    index = areaIndex;
    last = isLast;
    iconTask = task;
    HideSpinner();
    dotsPanelLeft->SetActive(!last && HasPathOnLeft());
    dotsPanelRight->SetActive(!last && !HasPathOnLeft());
    caption->SetText(
        Format(locale->GetString("AREA_CAPTION_FORMAT"), area.Index + 1, locale->GetString("area_" + area.Id)));

    const int current = areaManager->CurrentArea()->Index;
    const AreaProgress reached = areaManager->TryGetCurrentAreaProgress();
    if (area.Index > current)
    {
        SetLook(Look::Locked);
    }
    else if (area.Index < current || !reached.inArea)
    {
        SetLook(Look::Finished);
    }
    else
    {
        SetLook(Look::Current);
        ShowProgress(reached.levelsCompleted);
    }
}

void AreaView::SetLook(Look look)
{
    completedPanel->SetActive(look == Look::Finished);
    progressPanel->SetActive(false);
    areaIconEffects->Set<Effects::EffectHSXA>(look == Look::Locked);
    lockedIcon->GetNode().SetActive(look == Look::Locked);
    SetPortraits(look == Look::Current);
    SetPathView(look == Look::Finished);
}

void AreaView::ShowProgress(int levelsCompleted)
{
    progressPanel->SetActive(true);
    progressText->SetText(Format(locale->GetString("AREA_PROGRESS"), levelsCompleted, area.LevelsCount));
    // An area of no levels, from a broken balance, must not fill the slider with NaN.
    const float share =
        area.LevelsCount > 0 ? static_cast<float>(levelsCompleted) / static_cast<float>(area.LevelsCount) : 0.0f;
    progress->SetValue(std::clamp(share, 0.0f, 1.0f));
}

void AreaView::SetPortraits(bool shown)
{
    std::size_t count = shown ? area.Characters.size() : 0;
    if (count > portraits.size())
    {
        EngineLog.Error("AreaView: Number of characters exceeds number of available portraits!");
        count = portraits.size();
    }
    for (std::size_t slot = 0; slot < portraits.size(); ++slot)
    {
        portraits[slot]->GetNode().SetActive(slot < count);
        if (slot < count)
        {
            portraits[slot]->SetSprite(PortraitPrefix + area.Characters[count - 1 - slot]);
        }
    }
    if (!shown)
    {
        return;
    }

    // The layout runs only once, so that the portraits are free to walk afterwards. Without a layout group they
    // stay where the template put them.
    auto* const group = portraitsPanel ? portraitsPanel->GetComponent<LinearLayoutGroup>() : nullptr;
    if (!group)
    {
        EngineLog.Error("AreaView: The portraits' panel has no layout group!");
        return;
    }
    auto* const fitter = portraitsPanel->GetComponent<SizeFitter>();
    const auto enableLayout = [&](bool enabled) {
        group->SetEnabled(enabled);
        if (fitter)
        {
            fitter->SetEnabled(enabled);
        }
    };
    enableLayout(true);
    Layout::RebuildNow(*portraitsPanel);
    enableLayout(false);
}

void AreaView::SetPathView(bool finished)
{
    if (last)
    {
        return;
    }
    const std::string sprite = finished ? PathOnSprName : PathOffSprName;
    for (const auto& dot : PathDots())
    {
        if (dot->Sprite() != sprite)
        {
            dot->SetSprite(sprite);
        }
    }
}

void AreaView::WaitLoading()
{
    areaIcon->GetNode().SetActive(false);
    spinner->GetNode().SetActive(true);
    spinner->Show();
}

void AreaView::OnLoadingDone(const Helpers::ResourceTask& task)
{
    HideSpinner();
    areaIcon->GetNode().SetActive(true);
    areaIcon->SetSprite(task.Key().ResourceName(), task.Key().GroupName(), ResourceSystem::ResourceType::Sprite);
}

void AreaView::HideSpinner()
{
    if (spinner->IsVisible())
    {
        spinner->Hide();
    }
    spinner->GetNode().SetActive(false);
}

void AreaView::AnimComplete(Callback<void()> onComplete)
{
    completedPanel->SetActive(true);
    completedPanel->SetLocalScale(Vector3::Uniform(StampScale));
    Tween::Scale(completedPanel, 1, StampTime).Ease(Ease::InQuart).OnComplete(this, [this, onComplete] {
        Tween::Wait(this, StampPause).OnComplete(onComplete);
    });
}

void AreaView::AnimChars(AreaView& targetCard, Callback<void()> onComplete)
{
    if (targetCard.GetNode().SiblingIndex() < GetNode().SiblingIndex())
    {
        targetCard.GetNode().SetSiblingIndex(GetNode().SiblingIndex());
    }
    SetPortraits(false);
    targetCard.SetPortraits(true);
    dotsLit = 0;

    const MultipleEventsHandler join(std::move(onComplete));
    join.Begin();
    float delay = 0;
    for (const auto& portrait : targetCard.portraits | std::views::reverse)
    {
        const Ref<Node> walker = &portrait->GetNode();
        const Spline walk(GetWalk(targetCard, *walker));
        walker->SetLocalPosition(walk.Point(0));
        Tween::MoveLocalAlong(walker, walk, WalkTime)
            .Ease(Ease::InOutSine)
            .Delay(delay)
            .OnUpdate({this, &AreaView::LightDots})
            .OnComplete(join.AddEvent());
        delay += WalkStagger;
    }
    join.End();
}

std::vector<Vector3> AreaView::GetWalk(const AreaView& targetCard, const Node& portrait) const
{
    const Node& space = *portrait.Parent();
    const Vector3 end = WorldCentre(portrait);
    const Vector3 start = GetNode().TransformPoint(targetCard.GetNode().InverseTransformPoint(end));

    std::vector<Vector3> points{start, start};
    for (const auto& dot : PathDots())
    {
        points.push_back(WorldCentre(dot->GetNode()));
    }
    points.insert(points.end(), {end, end});

    const Vector3 shift = portrait.LocalPosition() - space.InverseTransformPoint(end);
    for (Vector3& point : points)
    {
        point = space.InverseTransformPoint(point) + shift;
    }
    return points;
}

void AreaView::LightDots(float walked)
{
    const Images& dots = PathDots();
    const auto threshold = [&] {
        return dotsLit == 0 ? FirstDotThreshold : static_cast<float>(dotsLit) / static_cast<float>(dots.size());
    };
    while (dotsLit < dots.size() && walked >= threshold())
    {
        dots[dotsLit++]->SetSprite(PathOnSprName);
    }
}

void AreaView::AnimUnlock(Callback<void()> onComplete)
{
    Node& lock = lockedIcon->GetNode();
    const Vector3 position = lock.LocalPosition();
    const Vector3 scale = lock.LocalScale();
    const Color color = lockedIcon->GetImage().GetColor();
    const auto finish = [this, position, scale, color, onComplete] {
        lockedIcon->GetNode().SetLocalPosition(position);
        lockedIcon->GetNode().SetLocalScale(scale);
        lockedIcon->GetImage().SetColor(color);
        grayscale->SetSaturation(GreySaturation);
        SetAsCurrent();
        onComplete();
    };
    const auto saturate = [this](float value) { grayscale->SetSaturation(static_cast<int>(value)); };

    const MultipleEventsHandler join({this, finish});
    Tween::MoveLocal(&lock, position - Vector3{0, LockFall, 0}, UnlockTime)
        .Ease(Ease::InBack)
        .OnComplete(join.AddEvent());
    Tween::Scale(&lock, LockScale, LockScaleTime).OnComplete(join.AddEvent());
    Tween::Alpha(&lockedIcon->GetImage(), 0, LockFadeTime).Delay(UnlockTime - LockFadeTime).OnComplete(join.AddEvent());
    Tween::Value(this, float{GreySaturation}, 0.0f, UnlockTime, {this, saturate}).OnComplete(join.AddEvent());
}

} // namespace Game::MergeGames::MergeGame
