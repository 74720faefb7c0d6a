// Which hidden objects a visit can fairly search: cut outlines, objects out of view or under the panels, one member
// of each set, and set members that others cover too much.

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/random.h"
#include "engine/input/ui_panels_handler.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/hittest/polygon.h"
#include "engine/scenes/hittest/polygons_cache.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "platform/graphics/camera.h"
#include "platform/text/format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

namespace OrvelEngine::HO
{
using CameraTools::CameraManager;

namespace
{
/// An interface panel may cover this much of an object, in square units, before the object leaves the search.
constexpr double MaxCoveredByUi = 30;
/// A set member must keep this share of its outline clear of other sets' members.
constexpr double MinVisibleShare = 0.7;

int OrderOf(const PolygonData& polygon)
{
    // A polygon without its component counts as order 0.
    const Polygon* component = polygon.Polygon();
    return component ? component->OrderInLayer() : 0;
}

Rect BoundsOf(const PolygonPaths& paths)
{
    // Starts from inverted extremes so that the first point sets all four. Paths without points
    // leave them inverted, and the width and height come out negative.
    float xMin = std::numeric_limits<float>::max();
    float yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = std::numeric_limits<float>::lowest();
    for (const PolygonPath& path : paths)
    {
        for (const Vector2Int point : path)
        {
            xMin = std::min(xMin, static_cast<float>(point.x));
            xMax = std::max(xMax, static_cast<float>(point.x));
            yMin = std::min(yMin, static_cast<float>(point.y));
            yMax = std::max(yMax, static_cast<float>(point.y));
        }
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

void CollectDescendants(const Node& node, std::vector<const Node*>& found)
{
    // Gathers the whole subtree, each parent before its children, without the starting node.
    // Inactive nodes are included, so the caller has to filter them.
    for (const Node* child : node.Children())
    {
        found.push_back(child);
        CollectDescendants(*child, found);
    }
}

/// The index after the last "_" of a name, as an optional "-" and ASCII digits.
std::optional<int> SetIndexOf(const std::string& name)
{
    // "apple_12" gives 12 and "apple_-1" gives -1, while "apple" and "apple_" give nothing.
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == name.size())
    {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(name).substr(underscore + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Rejects numbers too large for an int and tails that are not wholly digits, such as "1b".
    if (error != std::errc() || end != digits.data() + digits.size())
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

// Gives null for an object without an outline. The pointer refers into the stored map, so it must
// not be kept across CalcCutPolygons, which empties it.
const AbstractHoLocation::CutObjPolygon* AbstractHoLocation::CutPolygonOf(const HiddenObjectBase& object) const
{
    const auto found = _cutPolygons.find(object.Id());
    return found == _cutPolygons.end() ? nullptr : &found->second;
}

// Stores for each object its outline less the active child parts drawn above it. HideUnusedItems
// and the set processing measure with these outlines, so this has to run before them.
void AbstractHoLocation::CalcCutPolygons()
{
    _cutPolygons.clear();
    _cutPolygons.reserve(registry.size());
    OrvelEngine::PolygonsCache* cache = polygonsCache;
    PolygonClipper clipper;
    for (const auto& object : registry)
    {
        // Without a cache no object has a polygon, so all of them are deactivated.
        const PolygonData* subject = cache ? cache->TryGetValue(object->Id()) : nullptr;
        if (!subject)
        {
            // It could be neither touched nor measured, so it is no fair object to search.
            Log("The hidden object '" + object->Name() + "' has no polygon: it is never searched.");
            object->SetActive(false);
            continue;
        }
        std::vector<const Node*> descendants;
        CollectDescendants(object->SceneObject(), descendants);
        std::vector<const PolygonPaths*> clips;
        for (const Node* node : descendants)
        {
            // The cache cannot be null here, since the object's own polygon was found in it.
            const PolygonData* part = node->ActiveSelf() ? cache->TryGetValue(node->Id()) : nullptr;
            // Only parts of strictly higher order cut the object. The rectangle test spares the
            // clipper parts that cannot reach it.
            if (part && OrderOf(*part) > OrderOf(*subject) && part->Rect().Overlaps(subject->Rect()))
            {
                clips.push_back(&part->Paths());
            }
        }
        PolygonPaths paths = clips.empty() ? subject->Paths() : clipper.Difference(subject->Paths(), clips);
        // Measured before the paths are moved into the map on the next step, which leaves the
        // local copy unusable.
        const Rect rect = BoundsOf(paths);
        _cutPolygons.emplace(object->Id(), CutObjPolygon{rect, std::move(paths)});
    }
}

// Takes out objects that do not fit the usable view or lie too far under the panels. It only
// deactivates, so an object already out of play stays out.
void AbstractHoLocation::HideUnusedItems()
{
    Rect view = VisibleRect();
    const Camera* active = CameraManager::ActiveCamera();
    const bool cut = CutByVisibleArea();
    // The orthographic size is half the view's height, hence the doubling. The current zoom counts
    // only when the visible area cuts the scene; otherwise the widest view does.
    const float h = 2 * (cut && active ? active->OrthographicSize() : CameraMaxSize());
    const float r = ViewportAspectRatio();

    if (const std::optional<Rect> safeArea = AppGlobal::SafeArea(); safeArea && active)
    {
        const Rect c = active->Viewport();
        const Rect s = *safeArea;
        // Each margin is the part of the viewport outside the safe area, held at zero where the
        // safe area reaches further. If the viewport ends at 1 and the safe area at 0.95, sxMax is
        // 0.95; with h 600, r 2 and a viewport width of 1, the right edge moves in by 60 units.
        const float sxMax = 1 - std::max(c.XMax() - s.XMax(), 0.0f);
        const float syMax = 1 - std::max(c.YMax() - s.YMax(), 0.0f);
        const float sxMin = std::max(s.x - c.x, 0.0f);
        const float syMin = std::max(s.y - c.y, 0.0f);
        float xMin = view.x + h * r * sxMin / c.width;
        float yMin = view.y + h * syMin / c.height;
        const float xMax = view.XMax() - h * r * (1 - sxMax) / c.width;
        const float yMax = view.YMax() - h * (1 - syMax) / c.height;
        view = Rect::FromCorners({xMin, yMin}, {xMax, yMax});
    }

    std::optional<UIPanels::IUIPanelsHandler::Polygons> ui;
    // Panels are tested only if the view is cut or the whole scene fits in it. In a scene that can
    // still scroll, an object under a panel may be brought out from under it.
    const bool wholeSceneInView = h >= Size().y && h * r >= Size().x;
    if (auto* panels = Container::TryGet<UIPanels::IUIPanelsHandler>(); panels && (cut || wholeSceneInView))
    {
        ui = panels->GetCurrentUIPolygon();
    }

    PolygonClipper clipper;
    for (const auto& object : registry)
    {
        const Vector2 p = object->Position();
        const Vector2 z = object->Size();
        // An object partly outside is dropped as well, while one that just touches the edge stays.
        // Leaving early saves the polygon work below.
        if (p.y + z.y > view.YMax() || p.y < view.y || p.x < view.x || p.x + z.x > view.XMax())
        {
            object->SetActive(false);
            continue;
        }
        const CutObjPolygon* cutPolygon = CutPolygonOf(*object);
        // An object without a cut outline cannot be measured and is not dropped here.
        if (ui && !ui->empty() && cutPolygon &&
            PolygonClipper::Area(clipper.Intersection(cutPolygon->paths, *ui)) > MaxCoveredByUi)
        {
            object->SetActive(false);
        }
    }
}

std::vector<AbstractHoLocation::Objects*> AbstractHoLocation::SetsList()
{
    std::vector<Objects*> sets;
    sets.reserve(hoSets.Entries().size());
    for (auto& [name, members] : hoSets.Entries())
    {
        // The pointers lead to the stored sets themselves: reordering this list leaves hoSets as
        // it is, but erasing members through it changes them.
        sets.push_back(&members);
    }
    return sets;
}

void AbstractHoLocation::ProcessingSets(int specifiedIndex)
{
    if (hoSets.Empty())
    {
        return;
    }
    std::vector<Objects*> setsList = SetsList();
    // A negative index asks for a random choice, and an index that no active member carries falls
    // through to it. HidePoorItems runs last either way, because it judges the members left after
    // the choice.
    if (specifiedIndex >= 0 && ProcessSpecifiedSet(setsList, specifiedIndex))
    {
        HidePoorItems(setsList);
        return;
    }
    ChooseSetMembersAtRandom(setsList);
    HidePoorItems(setsList);
}

// Keeps the members whose names end in the given index and deactivates the others: index 2 keeps
// "apple_2" and "key_2" but not "apple_1". A single active match in one of the sets is enough for
// success, even if other sets are left with none.
bool AbstractHoLocation::ProcessSpecifiedSet(const std::vector<Objects*>& setsList, int specifiedIndex)
{
    std::vector<HiddenObjectBase*> remembered;
    bool kept = false;
    for (const Objects* members : setsList)
    {
        for (HiddenObjectBase* member : *members)
        {
            // A name without an index equals no number, so such a member is treated as one of the
            // others.
            if (SetIndexOf(member->Name()) == specifiedIndex)
            {
                kept = kept || member->Active();
            }
            else if (member->Active())
            {
                member->SetActive(false);
                // Only members that were active are remembered, so undoing the choice does not
                // bring back those hidden earlier for other reasons.
                remembered.push_back(member);
            }
        }
    }
    if (kept)
    {
        return true;
    }
    Log(Format("Wrong specified set index {0}!", specifiedIndex));
    // Nothing active carries the index, so the members are restored before the random choice looks
    // for active candidates.
    for (HiddenObjectBase* member : remembered)
    {
        member->SetActive(true);
    }
    return false;
}

// Settles the sets one by one, leaving at most one active member in each. Every choice with an
// outline marks the members of later sets that it may overlap, and those sets then prefer unmarked
// members.
void AbstractHoLocation::ChooseSetMembersAtRandom(std::vector<Objects*>& setsList)
{
    // Found members leave their sets for good; members that are merely out of play this visit only sit this one out.
    for (Objects* members : setsList)
    {
        std::erase_if(*members, [this](const HiddenObjectBase* member) { return foundIds.contains(member->Id()); });
    }
    // Earlier sets choose more freely, so the order is drawn anew. It must be fixed before the
    // loop, because the overlap marks refer to positions in this list.
    Utils::RandomShuffle(setsList, 0, static_cast<int>(setsList.size()));

    // Maps a set's place in the shuffled list to the overlapped members, numbered among its active
    // members only.
    std::map<std::size_t, std::set<std::size_t>> covered;
    PolygonClipper clipper;
    for (std::size_t i = 0; i < setsList.size(); ++i)
    {
        Objects candidates;
        // Keeps the stored order, so a candidate's index here matches the position under which it
        // was marked. This holds because the loop changes no set's members before that set's turn.
        std::ranges::copy_if(*setsList[i], std::back_inserter(candidates), &HiddenObjectBase::Active);
        const std::size_t m = candidates.size();
        if (m == 0)
        {
            continue;
        }
        std::size_t chosen = 0;
        const auto coveredHere = covered.find(i);
        if (coveredHere == covered.end())
        {
            chosen = static_cast<std::size_t>(Utils::RandomRange(0, static_cast<int>(m)));
        }
        else if (coveredHere->second.size() < m)
        {
            // Some members are unmarked, so the draw is among them alone: with three candidates
            // and marks on 0 and 2, only 1 can be chosen.
            std::vector<std::size_t> free;
            for (std::size_t j = 0; j < m; ++j)
            {
                if (!coveredHere->second.contains(j))
                {
                    free.push_back(j);
                }
            }
            chosen = free[static_cast<std::size_t>(Utils::RandomRange(0, static_cast<int>(free.size())))];
        }
        else
        {
            // All candidates are marked, so the one with the largest clear area wins. Starting at
            // -1 lets an area of 0 still win, and a tie keeps the earlier candidate.
            double bestArea = -1;
            for (std::size_t j = 0; j < m; ++j)
            {
                const CutObjPolygon* own = CutPolygonOf(*candidates[j]);
                if (!own)
                {
                    continue;
                }
                std::vector<const PolygonPaths*> clips;
                for (std::size_t earlier = 0; earlier < i; ++earlier)
                {
                    for (const HiddenObjectBase* other : *setsList[earlier])
                    {
                        // Earlier sets are already settled, so their active members are the ones
                        // chosen. Drawing order plays no part here; HidePoorItems takes it into
                        // account.
                        const CutObjPolygon* theirs = other->Active() ? CutPolygonOf(*other) : nullptr;
                        if (theirs && theirs->rect.Overlaps(own->rect))
                        {
                            clips.push_back(&theirs->paths);
                        }
                    }
                }
                const double area =
                    PolygonClipper::Area(clips.empty() ? own->paths : clipper.Difference(own->paths, clips));
                if (area > bestArea)
                {
                    bestArea = area;
                    chosen = j;
                }
            }
        }
        for (std::size_t j = 0; j < m; ++j)
        {
            if (j != chosen)
            {
                candidates[j]->SetActive(false);
            }
        }
        const CutObjPolygon* chosenCut = CutPolygonOf(*candidates[chosen]);
        if (!chosenCut)
        {
            continue;
        }
        for (std::size_t later = i + 1; later < setsList.size(); ++later)
        {
            std::size_t position = 0;
            for (const HiddenObjectBase* member : *setsList[later])
            {
                if (!member->Active())
                {
                    continue;
                }
                const CutObjPolygon* theirs = CutPolygonOf(*member);
                // Comparing rectangles alone is cautious: a member may be marked although the
                // outlines themselves do not touch.
                if (theirs && theirs->rect.Overlaps(chosenCut->rect))
                {
                    covered[later].insert(position);
                }
                // Advances for active members only, to match how the candidates are numbered when
                // that set's turn comes.
                ++position;
            }
        }
    }
}

// Deactivates a set's member when the members of other sets cover too much of it. Each set is
// represented by its last active member; after a random choice that is its only one.
void AbstractHoLocation::HidePoorItems(const std::vector<std::vector<HiddenObjectBase*>*>& setsList)
{
    const auto lastActive = [](const Objects& members) -> HiddenObjectBase* {
        const auto found = std::ranges::find_if(members.rbegin(), members.rend(), &HiddenObjectBase::Active);
        return found == members.rend() ? nullptr : *found;
    };
    OrvelEngine::PolygonsCache* cache = polygonsCache;
    PolygonClipper clipper;
    for (const Objects* members : setsList)
    {
        HiddenObjectBase* first = lastActive(*members);
        const CutObjPolygon* own = first ? CutPolygonOf(*first) : nullptr;
        if (!own || !cache)
        {
            continue;
        }
        std::vector<const PolygonPaths*> clips;
        for (const Objects* others : setsList)
        {
            const HiddenObjectBase* other = others == members ? nullptr : lastActive(*others);
            const PolygonData* theirs = other ? cache->TryGetValue(other->Id()) : nullptr;
            // The other object counts with its full cached outline, not the cut one. Equal order
            // counts as covering, so two overlapping objects on one level can each be cut by the
            // other.
            if (theirs && theirs->Rect().Overlaps(own->rect) && other->OrderInLayer() >= first->OrderInLayer())
            {
                clips.push_back(&theirs->Paths());
            }
        }
        if (clips.empty())
        {
            continue;
        }
        // A member with no visible outline at all has no share to judge: it stays.
        const double whole = PolygonClipper::Area(own->paths);
        const double visible = PolygonClipper::Area(clipper.Difference(own->paths, clips));
        // With an outline of 200, a visible part of 130 is a share of 0.65 and the member goes;
        // 150 is 0.75 and it stays.
        if (whole > 0 && visible / whole < MinVisibleShare)
        {
            // Takes effect at once: the hidden member no longer covers those of sets later in the
            // loop, while earlier sets were judged with it still in place.
            first->SetActive(false);
        }
    }
}
} // namespace OrvelEngine::HO
