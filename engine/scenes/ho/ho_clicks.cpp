// How a hidden-object location answers touches, punishes random tapping and shows hints.

#include "engine/core/random.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/chapters/chapter.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/ho/hints_manager.h"
#include "engine/scenes/items/scene_items_collection.h"
#include "engine/scenes/location/game_cursor.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/graphics/camera.h"
#include "platform/objects/frame.h"
#include "platform/tweens/tween.h"

#include <algorithm>
#include <cmath>

namespace OrvelEngine::HO
{
using CameraTools::CameraManager;

namespace
{
/// A hint of several objects zooms out first unless the camera is this close to its largest size.
constexpr float ZoomOutTolerance = 8;
constexpr float ZoomOutSeconds = 0.4f;
/// A hint moves the camera by one view's height in this time.
constexpr float SecondsPerViewHeight = 0.5f;
// Used when the caller asks for fewer than one object and the configuration holds no count.
constexpr int DefaultHintObjects = 3;
} // namespace

void AbstractHoLocation::OnClick(ISceneItem* item)
{
    // A find, a use of the carried item and the script's answers reach the disk together.
    TransactionScope transaction;
    // A carried item takes the whole click: the object under the pointer is not tried, even when
    // applying the carried item fails.
    if (IsItemOnCursor())
    {
        if (OnClickWithItemOnCursor())
        {
            SuccessClickChecker();
            RandomClickReset();
            AfterClickItem(true);
        }
        else
        {
            // A failed use of the carried item breaks the success streak but is not counted as a
            // random tap.
            SuccessClickReset();
            PlayItemWrongApplySound();
            AfterClickItem(false);
        }
    }
    else if (item && OnClickItem(item))
    {
        SuccessClickChecker();
        RandomClickReset();
        AfterClickItem(true);
    }
    else
    {
        RandomClickChecker();
        SuccessClickReset();
        PlayBadClickSound();
        AfterClickItem(false);
    }
    PlayClickEffect();
}

// Returns true when the click was put to use. The base scene gets the first chance, so an object
// it handles is not also picked here as a find.
bool AbstractHoLocation::OnClickItem(ISceneItem* item)
{
    if (LocationScene::OnClickItem(item))
    {
        return true;
    }
    if (IsObjectToFind(item->Id()))
    {
        PickItem(item);
        return true;
    }
    return false;
}

void AbstractHoLocation::OnDragBegin(ISceneItem* item)
{
    TransactionScope transaction;
    // With something already on the cursor a new drag picks nothing up. The result of OnClickItem
    // is not consulted: starting to drag a movable item counts as a good click either way.
    if (!IsItemOnCursor() && item && IsItemMovable(item))
    {
        OnClickItem(item);
        AfterClickItem(true);
    }
}

void AbstractHoLocation::OnDragEnd(ISceneItem*)
{
    TransactionScope transaction;
    // Only an item taken by dragging is applied on release. One taken by a click stays on the
    // cursor and waits for the next click.
    if (!IsItemOnCursor() || !ItemGotByDrag())
    {
        return;
    }
    if (OnClickWithItemOnCursor())
    {
        SuccessClickChecker();
        AfterClickItem(true);
    }
    else
    {
        // Unlike a failed click with a carried item, a failed drop plays no sound in this method.
        SuccessClickReset();
        AfterClickItem(false);
    }
}

bool AbstractHoLocation::IsItemMovable(ISceneItem* item)
{
    // The script decides for each item. If the call yields no value, the item cannot be dragged.
    return LuaHelper()->CallFunction<bool>("extern_IsItemMovable", item).value_or(false);
}

void AbstractHoLocation::AfterClickItem(bool isGoodClick)
{
    if (!isGoodClick)
    {
        LuaHelper()->CallCachedFunction("extern_OnBadClick");
    }
}

// Keeps the times of the last badClicksInPeriod bad clicks and penalises when they span less than
// badClicksTime. With 3 clicks and a time of 2, clicks at 10, 11 and 13 span 3 and pass; one at
// 13.5 leaves 11 to 13.5, which passes too; one at 14 leaves 13 to 14 and brings the penalty. A
// count of zero turns the check off.
void AbstractHoLocation::RandomClickChecker()
{
    const auto n = static_cast<std::size_t>(badClicksInPeriod);
    if (n == 0)
    {
        return;
    }
    // Ensures that the slots written by index and the last slot read below exist.
    badClicksList.resize(n);
    const double now = Time::Now();
    if (badClickIdx < badClicksInPeriod)
    {
        badClicksList[badClickIdx++] = now;
        // Until the window is full there is nothing to judge, as the remaining slots hold no click
        // of this run.
        if (badClickIdx < badClicksInPeriod)
        {
            return;
        }
    }
    else
    {
        // Once full, the oldest time goes out and the new one comes in, so the size stays n and
        // the first slot is the oldest click.
        badClicksList.erase(badClicksList.begin());
        badClicksList.push_back(now);
    }
    // The comparison is strict: a span of exactly badClicksTime is not punished.
    if (badClicksList[n - 1] - badClicksList[0] < badClicksTime)
    {
        RandomClickReset();
        LuaHelper()->CallFunction("extern_OnPenaltyForBadClicks");
    }
}

bool AbstractHoLocation::IsSceneDragEnabled()
{
    // The player must not drag the scene while a hint is moving the camera, or both would set its
    // position.
    return !movingByHint && LocationScene::IsSceneDragEnabled();
}

// Returns true once a hint has been started. The animations may still be to come, since they wait
// for the camera to arrive.
bool AbstractHoLocation::ShowHint(int numberOfHints)
{
    if (movingByHint)
    {
        return false;
    }
    const std::vector<int> ids = ObjectsForHint(numberOfHints);
    if (ids.empty())
    {
        return false;
    }
    _positioningSceneOnHint(ids);
    PlayShowHintSound();
    return true;
}

std::vector<int> AbstractHoLocation::ObjectsForHint(int numberOfHints)
{
    if (numberOfHints < 1)
    {
        numberOfHints = LuaAppConfig::Get<int>("multihint_objects_count", DefaultHintObjects);
    }
    std::vector<int> available = CreateItemsAvailableForHintList();
    std::vector<int> picked;
    // Makes a fixed number of attempts and does not repeat one that fails, so the result can be
    // shorter than asked. Each attempt shrinks the available list; when it runs dry the script is
    // still asked and may supply an object of its own.
    for (int i = 0; i < numberOfHints; ++i)
    {
        if (const std::optional<int> id = GetItemForHint(available, picked))
        {
            picked.push_back(*id);
        }
    }
    return picked;
}

std::vector<int> AbstractHoLocation::CreateItemsAvailableForHintList()
{
    const IHintsManager* hints = HintsManager();
    const std::vector<ISceneItem*> hinted = hints ? hints->HintedItems() : std::vector<ISceneItem*>();
    std::vector<int> available;
    for (const auto& [id, _] : curSearchList)
    {
        const ISceneItem* item = GetItem(id);
        // Leaves out objects already showing a hint, disabled ones, and ids with no item in the
        // scene.
        if (item && !item->Disabled() && std::ranges::find(hinted, item) == hinted.end())
        {
            available.push_back(id);
        }
    }
    return available;
}

std::optional<int> AbstractHoLocation::GetItemForHint(std::vector<int>& list, const std::vector<int>& curIdsList)
{
    std::optional<int> candidate;
    std::size_t position = 0;
    if (!list.empty())
    {
        position = static_cast<std::size_t>(Utils::RandomRange(0, static_cast<int>(list.size())));
        candidate = list[position];
    }
    // The script is consulted even without a candidate, so it can propose an object when the list
    // is empty.
    const std::optional<int> result = ModifyHintObject(candidate);
    if (!result)
    {
        return std::nullopt;
    }
    // An accepted candidate needs no duplicate check: the list was built without hinted objects,
    // and picked ones are removed from it. The position is still valid because the list has not
    // changed since the draw.
    if (result == candidate)
    {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        return result;
    }
    const IHintsManager* hints = HintsManager();
    const std::vector<int> hinted = hints ? hints->HintedItemsIds() : std::vector<int>();
    // An id of the script's own choosing may repeat one picked in this round or already hinted. It
    // is then dropped and this attempt gives nothing.
    if (std::ranges::count(curIdsList, *result) > 0 || std::ranges::count(hinted, *result) > 0)
    {
        return std::nullopt;
    }
    // Removes the id so that a later draw cannot pick it again. It does nothing when the script
    // named an item outside the list.
    std::erase(list, *result);
    return result;
}

// Distinguishes three replies: no answer keeps the candidate, null refuses the hint, and an id
// replaces the candidate.
std::optional<int> AbstractHoLocation::ModifyHintObject(std::optional<int> itemId)
{
    const auto answer = LuaHelper()->CallFunction<Value>("extern_ModifyHintObject", itemId);
    if (!answer)
    {
        return itemId;
    }
    if (answer->IsNull())
    {
        return std::nullopt;
    }
    const std::optional<int> id = ConvertLuaValue<int>(*answer);
    // An id that names no item could not be shown, so it counts as a refusal.
    if (!id || !SceneItemsCollection()->TryGet(*id))
    {
        Log("extern_ModifyHintObject gave no item of the scene.");
        return std::nullopt;
    }
    return id;
}

// Brings the hinted objects into view before their hints start. If the camera cannot or need not
// move, it finishes at once as not forced, which creates the hints immediately.
void AbstractHoLocation::_positioningSceneOnHint(const std::vector<int>& ids)
{
    Camera* camera = SceneCamera();
    if (!IsSceneDragEnabled() || !camera)
    {
        PositioningForHintEnd(false, ids);
        return;
    }
    std::optional<Rect> bounds;
    for (const int id : ids)
    {
        if (const ISceneItem* item = GetItem(id))
        {
            const Rect own = Rect::FromCorners(item->Position(), item->Position() + item->Size());
            bounds = bounds ? bounds->Union(own) : own;
        }
    }
    if (!bounds)
    {
        PositioningForHintEnd(false, ids);
        return;
    }

    const Rect camRect = CameraManager::GetCameraWorldRect(*camera);
    Rect view = camRect;
    const auto* chapters = ChaptersManager();
    if (const Chapters::IChapter* chapter = chapters ? chapters->CurChapter() : nullptr)
    {
        const Rect area = chapter->SceneViewArea();
        // The chapter's area is a fraction of the camera's view and narrows it only vertically.
        // For a view from 0 to 600 with y 0.1 and height 0.8, objects must lie between 60 and 540.
        view.y = camRect.y + area.y * camRect.height;
        view.height = area.height * camRect.height;
    }
    // The joint rectangle must fit completely; one object partly outside is enough to move the
    // camera.
    if (bounds->x >= view.x && bounds->y >= view.y && bounds->XMax() <= view.XMax() && bounds->YMax() <= view.YMax())
    {
        PositioningForHintEnd(false, ids);
        return;
    }

    // Set only after the drag check above, which it would otherwise fail. From here each path must
    // end in PositioningForHintEnd, or dragging and further hints would stay blocked.
    movingByHint = true;
    const Vector3 from = camera->GetNode().Position();
    const Vector2 centre = bounds->Center();
    Vector3 target(std::nearbyint(centre.x), std::nearbyint(centre.y), from.z);
    const float maxSize = CameraMaxSize();
    const float aspect = ViewportAspectRatio();
    // With a largest size of 400, a camera at 380 zooms out first, while one at 395 is close
    // enough and only moves.
    if (ids.size() > 1 && std::abs(camera->OrthographicSize() - maxSize) >= ZoomOutTolerance)
    {
        // Validated against the view as it will be after the zoom, because the move starts from
        // that size.
        target = CameraManager::ValidateCameraPosition(target, maxSize * aspect, maxSize, VisibleRect());
        Ref<Camera> held(camera);
        const Tween zoom = Tween::Value(this, camera->OrthographicSize(), maxSize, ZoomOutSeconds,
                                        {this,
                                         [this, held](float size) {
                                             if (!held)
                                             {
                                                 return;
                                             }
                                             held->SetOrthographicSize(size);
                                             const float width = ViewportAspectRatio() * size;
                                             // The view grows at each step, so a position that
                                             // fitted the smaller view is validated again for the
                                             // larger one.
                                             held->GetNode().SetPosition(CameraManager::ValidateCameraPosition(
                                                 held->GetNode().Position(), width, size, VisibleRect()));
                                             OnHintPositioningScale();
                                         }})
                               .Ease(Ease::OutCubic);
        // The move is chained to the end of the zoom. It is timed with the view height from before
        // the zoom, captured here.
        AnimationHandler()->RegisterEx(
            zoom, {this, [this, held, maxSize, target, height = camRect.height, ids](int, bool forced) {
                       if (held)
                       {
                           // Sets the exact final size even when the zoom was cut short.
                           CameraManager::SetOrthographicSize(*held, maxSize);
                       }
                       // A camera that has gone is treated like a forced end: the hint is dropped,
                       // but the moving flag is still cleared.
                       if (forced || !held)
                       {
                           PositioningForHintEnd(true, ids);
                           return;
                       }
                       MoveCameraForHint(target, height, ids);
                   }});
        return;
    }
    target = CameraManager::ValidateCameraPosition(target, camRect.width / 2, camRect.height / 2, VisibleRect());
    MoveCameraForHint(target, camRect.height, ids);
}

void AbstractHoLocation::MoveCameraForHint(Vector3 target, float camRectHeight, const std::vector<int>& ids)
{
    // Fetched afresh, since the scene's camera may have changed during the zoom.
    Camera* camera = SceneCamera();
    if (!camera)
    {
        PositioningForHintEnd(true, ids);
        return;
    }
    const float distance = Distance(camera->GetNode().Position().XY(), target.XY());
    // Keeps the speed constant relative to the view: 900 units at a view height of 600 take 0.75
    // seconds. A view without height gives 0, which also avoids a division by zero.
    const float seconds = camRectHeight > 0 ? distance / camRectHeight * SecondsPerViewHeight : 0;
    Tween move =
        Tween::Move(&camera->GetNode(), target, seconds).OnUpdate({this, [this](float) { OnHintPositioningMove(); }});
    // Only moves longer than one view height get the slow start and end.
    if (seconds > SecondsPerViewHeight)
    {
        move = move.Ease(Ease::InOutCubic);
    }
    AnimationHandler()->RegisterEx(move, {this, [this, ids](int, bool forced) { PositioningForHintEnd(forced, ids); }});
}

void AbstractHoLocation::PositioningForHintEnd(bool forced, const std::vector<int>& ids)
{
    // Cleared before the hints are created and whether or not the move was forced. A forced end
    // creates no hints.
    movingByHint = false;
    if (!forced)
    {
        CreateHints(ids);
    }
}

void AbstractHoLocation::CreateHints(const std::vector<int>& itemsIdList)
{
    IHintsManager* hints = HintsManager();
    if (!hints)
    {
        return;
    }
    for (const int id : itemsIdList)
    {
        hints->CreateHintAnimation(id, {}, "");
    }
}
} // namespace OrvelEngine::HO
