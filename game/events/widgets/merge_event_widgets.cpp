/*
 * Holds the small display widgets of the merge event: decoration stages, a scrolling progress line
 * with reward markers, numbered stages, and the item that shows and throws scores. Their owners
 * push values in through `Setup` and similar setters, and the widgets write them straight to
 * images, texts and nodes. Two do more: `EventMergeDecorProgress` builds its markers from a
 * template and scrolls to the current stage, and `EventItemInHoLocation` animates a score label.
 */
#include "game/events/widgets/merge_event_widgets.h"

#include "engine/core/container.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "game/economy/loot_box.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/loot_box_type.h"
#include "game/events/stage_points.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::GameEvents
{

namespace
{

/// The fade at the end of a thrown score.
constexpr float ScoreFadeTime = 0.2f;

} // namespace

void EventMergeDecorStage::Describe(Type<EventMergeDecorStage>& type)
{
    using Self = EventMergeDecorStage;
    type.Base<Component>()
        .Field("partImage", &Self::partImage)
        .Field("extraImages", &Self::extraImages)
        .Field("starImage", &Self::starImage)
        .Field("button", &Self::button)
        .Property("StarRt", &Self::StarRt)
        .Property("ButtonEnabled", &Self::ButtonEnabled, &Self::SetButtonEnabled)
        .Method("Setup", &Self::Setup)
        .Method("SetImageAlpha", &Self::SetImageAlpha);
}

// Run this once for each stage, before clicks are expected: every call adds the click listener
// again. The index is kept so that one shared callback can tell the stages apart.
void EventMergeDecorStage::OneTimeInit(int stageIndex, Callback<void(int)> onStageClick)
{
    index = stageIndex;
    onClick = std::move(onStageClick);
    button->OnClick.AddListener(this, &EventMergeDecorStage::OnClick);
    starRt = starImage->GetNode().GetComponent<RectTransform>();
}

void EventMergeDecorStage::OnClick()
{
    // An empty callback is allowed; the click is then ignored.
    if (onClick)
    {
        onClick(index);
    }
}

// The two flags are independent. `show` governs the pictures, `select` the star and the button, so
// `Setup(true, false)` leaves a visible picture that cannot be clicked.
void EventMergeDecorStage::Setup(bool show, bool select)
{
    partImage->SetEnabled(show);
    for (const auto& image : extraImages)
    {
        image->SetEnabled(show);
    }
    starImage->GetNode().SetActive(select);
    button->SetInteractable(select);
}

void EventMergeDecorStage::SetImageAlpha(float alpha)
{
    // The extra images receive the whole colour of the main image, not just its alpha, so a tint
    // of their own is lost.
    const Color color = partImage->GetImage().GetColor().WithAlpha(alpha);
    partImage->GetImage().SetColor(color);
    for (const auto& image : extraImages)
    {
        image->GetImage().SetColor(color);
    }
}

bool EventMergeDecorStage::ButtonEnabled() const
{
    return button->Interactable();
}

void EventMergeDecorStage::SetButtonEnabled(bool value)
{
    // Changes the button alone and lasts until the next `Setup`, which sets it from `select`
    // again.
    button->SetInteractable(value);
}

void EventMergeDecorProgressStage::Describe(Type<EventMergeDecorProgressStage>& type)
{
    using Self = EventMergeDecorProgressStage;
    type.Base<Component>()
        .Field("root", &Self::root)
        .Field("mark", &Self::mark)
        .Field("rewardIcon", &Self::rewardIcon)
        .Method("Setup", &Self::Setup);
}

void EventMergeDecorProgressStage::Setup(int x, bool showMark, const std::string& icon, bool completed)
{
    mark->SetEnabled(showMark);
    // Moves the marker along x and keeps the y and z of the template.
    Node& node = root->GetNode();
    Vector3 position = node.LocalPosition();
    position.x = static_cast<float>(x);
    node.SetLocalPosition(position);
    if (icon.empty())
    {
        rewardIcon->GetNode().SetActive(false);
        return;
    }
    // Needed because an earlier `Setup`, or the marker this one was copied from, may have hidden
    // the icon.
    rewardIcon->GetNode().SetActive(true);
    rewardIcon->SetSpriteName(icon);
    Image& image = rewardIcon->GetImage();
    // The reward of a completed stage is dimmed to half opacity.
    image.SetColor(image.GetColor().WithAlpha(completed ? 0.5f : 1.0f));
    rewardIcon->ApplySprite();
}

void EventMergeDecorProgress::Describe(Type<EventMergeDecorProgress>& type)
{
    using Self = EventMergeDecorProgress;
    type.Base<Component>()
        .Field("scrollRect", &Self::scrollRect)
        .Field("progressBack", &Self::progressBack)
        .Field("progressLine", &Self::progressLine)
        .Field("stage", &Self::stage)
        .Field("stageWidth", &Self::stageWidth)
        .Field("lineLeftOffset", &Self::lineLeftOffset)
        .Field("lineRightOffset", &Self::lineRightOffset)
        .Field("contentRightOffset", &Self::contentRightOffset)
        .Method("Setup", &Self::Setup);
}

void EventMergeDecorProgress::Setup(int xp, const MergeGames::MergeEvent1::StagePoints& points)
{
    const int count = points.Count();
    // Without stages nothing is touched, and the division by `count` further down is never reached
    // with zero.
    if (count == 0)
    {
        return;
    }
    const auto progress = points.GetProgress(xp);
    // Whole stages plus the part of the current one. With index 1, progress 0.5 and a stage width
    // of 100, `filled` is 1.5 and the line is 150 long.
    const float filled = static_cast<float>(progress.index) + progress.progress;
    const auto width = static_cast<float>(stageWidth);
    progressLine->SetSizeAlong(0, filled * width);
    // The background spans all stages plus both line offsets: four stages of 100 with offsets 20
    // and 30 give 450. The scroll content adds the right offset to that, so 50 more makes 500.
    const float backWidth = static_cast<float>(lineLeftOffset + lineRightOffset) + static_cast<float>(count) * width;
    progressBack->SetSizeAlong(0, backWidth);
    RectTransform* content = scrollRect->Content();
    if (content)
    {
        content->SetSizeAlong(0, backWidth + static_cast<float>(contentRightOffset));
    }

    // The manager is needed for the icons alone. Without it, or when no box comes back, the icon
    // name stays empty and the marker hides its icon.
    auto* lootBoxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    for (int index = 0; index < count; ++index)
    {
        std::string icon;
        if (lootBoxes)
        {
            // Only inspected for its type: the box is neither stored nor opened.
            if (const auto box = lootBoxes->CreateLootBox(points[index].value_or(""), "tmp"))
            {
                icon = Types::LootBoxes::LootBoxConstants::GetInfo(box->Type());
            }
        }
        // The first marker is the template itself, the rest are copies under the same parent.
        // Copies are made after the template was set up and start with its state, so `Setup` has
        // to write every part anew. Each call adds `count - 1` copies and removes none.
        EventMergeDecorProgressStage& marker =
            index == 0 ? *stage
                       : MergeGames::Common::UiHelper::CreateElementFromTemplate(*stage, *stage->GetNode().Parent());
        // Markers stand at the right end of their stage: 100, 200, 300 and 400 for four stages of
        // 100. The last has no mark, unless it is also the first. With progress index 1, just
        // marker 0 counts as completed.
        marker.Setup(stageWidth * (index + 1), index == 0 || index + 1 < count, icon, index < progress.index);
    }

    if (!content)
    {
        return;
    }
    const float viewport = scrollRect->Viewport().Size().x;
    const float total = content->Size().x;
    // Content that fits into the viewport needs no scrolling.
    if (viewport < total)
    {
        float share = filled / static_cast<float>(count);
        // Half the viewport as a share of the content: 300 of 500 gives 0.3. With four stages,
        // `filled` 1 is 0.25, too near the left edge, and becomes 0; 1.5 is 0.375 and stays; 3.5
        // is 0.875, too near the right edge, and becomes 1.
        const float half = viewport / total / 2;
        if (share - half < 0)
        {
            share = 0;
        }
        else if (share + half > 1)
        {
            share = 1;
        }
        scrollRect->SetHorizontalNormalizedPosition(std::clamp(share, 0.0f, 1.0f));
    }
}

void EventMergeMsStage::Describe(Type<EventMergeMsStage>& type)
{
    using Self = EventMergeMsStage;
    type.Base<Component>()
        .Field("selection", &Self::selection)
        .Field("starImage", &Self::starImage)
        .Field("caption", &Self::caption)
        .Field("reward", &Self::reward)
        .Method("Setup", &Self::Setup)
        .Method("SetSelectionScale", &Self::SetSelectionScale);
}

// `num` is printed as given, so the caller decides where counting starts. `progress` is the filled
// part of the star, and the reward shows until the stage is completed.
void EventMergeMsStage::Setup(int num, bool selected, bool completed, float progress)
{
    caption->SetText(std::to_string(num));
    selection->GetNode().SetActive(selected);
    starImage->GetImage().SetFillAmount(progress);
    reward->SetActive(!completed);
}

void EventMergeMsStage::SetSelectionScale(float scale)
{
    selection->GetNode().SetLocalScale({scale, scale, scale});
}

void EventItemInHoLocation::Describe(Type<EventItemInHoLocation>& type)
{
    using Self = EventItemInHoLocation;
    type.Base<Component>()
        .Field("scoreTime", &Self::scoreTime)
        .Field("scoreDistance", &Self::scoreDistance)
        .Field("fill", &Self::fill)
        .Field("scoreText", &Self::scoreText)
        .Property("Visibility", &Self::Visibility, &Self::SetVisibility)
        .Property("Value", &Self::Value, &Self::SetValue)
        .Method("ThrowScore", &Self::ThrowScore);
}

void EventItemInHoLocation::OnCreate()
{
    _scoreRt = scoreText->GetNode().GetComponent<RectTransform>();
    // Read before any throw moves the label, because each throw starts from this position.
    _scoreStartPos = _scoreRt->AnchoredPosition();
    _scoreTmplt = LocaleManager::Instance()->GetString("common", "ADD_SCORE_TMPLT");
    scoreText->GetNode().SetActive(false);
    SetVisibility(false);
}

void EventItemInHoLocation::SetVisibility(bool value)
{
    if (value != _visibility)
    {
        _visibility = value;
        GetNode().SetActive(value);
    }
}

float EventItemInHoLocation::Value() const
{
    // The fill amount of the image is the stored value; there is no separate copy to keep in step.
    return fill->GetImage().FillAmount();
}

void EventItemInHoLocation::SetValue(float value)
{
    fill->GetImage().SetFillAmount(value);
}

void EventItemInHoLocation::ThrowScore(int score)
{
    // Scores thrown while the item is hidden are dropped, not saved for later.
    if (!_visibility)
    {
        return;
    }
    // Ends the tweens of an earlier throw, which would otherwise move and fade the same label
    // along with the new ones.
    Tween::CancelAll(this);
    Node& label = scoreText->GetNode();
    label.SetActive(true);
    scoreText->SetText(Format(_scoreTmplt, Helpers::Tools::NumberToString(score)));
    // An earlier throw leaves the label raised and transparent, so position and alpha are both
    // reset.
    _scoreRt->SetAnchoredPosition(_scoreStartPos);
    scoreText->SetColor(scoreText->GetColor().WithAlpha(1));

    // Hides the label when the rise and the fade have both reported completion. It holds a `Ref`
    // and checks it, since the label may be gone by then.
    const MultipleEventsHandler join([label = Ref(&label)] {
        if (label)
        {
            label->SetActive(false);
        }
    });
    join.Begin();
    const float startY = _scoreStartPos.y;
    const float endY = startY + static_cast<float>(scoreDistance);
    // Only y is animated: a start of 40 and a distance of 60 end at 100, with x unchanged.
    Tween::Value(this, startY, endY, scoreTime, [this](float y) {
        _scoreRt->SetAnchoredPosition({_scoreStartPos.x, y});
    }).OnComplete(join.AddEvent());
    // The delay lets the fade end together with the rise: with a `scoreTime` of 1 it starts at 0.8
    // and takes 0.2. If `scoreTime` is shorter than the fade, say 0.1, the delay is held at 0 and
    // the fade outlasts the rise by 0.1, which is why both completions are joined.
    Tween::Value(this, 1.0f, 0.0f, ScoreFadeTime,
                 [this](float alpha) { scoreText->SetColor(scoreText->GetColor().WithAlpha(alpha)); })
        .Delay(std::max(0.0f, scoreTime - ScoreFadeTime))
        .OnComplete(join.AddEvent());
    join.End();
}

void EventItemInScore::Describe(Type<EventItemInScore>& type)
{
    type.Base<Component>()
        .Field("icon", &EventItemInScore::icon)
        .Field("text", &EventItemInScore::text)
        .Method("SetValue", &EventItemInScore::SetValue);
}

void EventItemInScore::SetValue(int value)
{
    // Uses the same number format as the thrown score, so both read alike.
    text->SetText(Helpers::Tools::NumberToString(value));
}

} // namespace Game::GameEvents
