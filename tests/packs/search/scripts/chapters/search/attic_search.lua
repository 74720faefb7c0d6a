-- Reports its hooks. Globals set by a message "run" steer the search: `amount`, `include`, `random`.
require("trace")(this.SceneName, "OnPickItem SearchComplete AllObjectsFound OnBadClick OnPenaltyForBadClicks")

amount, include, high, random, modify_hint, prepare = nil, nil, nil, nil, nil, nil

function extern_OnMessage(message, value)
    if message == "run" then
        assert(load(value))()
    end
end

function extern_GetAmountOfItemsToFind()
    return amount or -1
end

function extern_OnPreprocessSearchList()
    if prepare then
        prepare()
    end
    for _, key in ipairs(include or {}) do
        this:IncludeToSearchList(key, high or false)
    end
end

function extern_GetRandomItems(candidates, found, count)
    if random then
        return random(candidates, found, count)
    end
    local chosen = {}
    for _, key in ipairs(candidates) do
        if #chosen < count then
            chosen[#chosen + 1] = key
        end
    end
    return chosen
end

function extern_ModifyHintObject(id)
    if modify_hint then
        return modify_hint(id)
    end
    return id
end

--- The bag's key opens the lock when it is carried onto it.
function extern_OnClickWithItemOnCursor()
    local carried = this.ItemOnCursor
    local lock = this:GetItem("lock")
    if carried and carried.Name == "key"
        and this.SceneItemsCollection.PolygonsController:IsIntersectExt(carried.PolygonePaths, lock.Id) then
        this.InventoryView:ReturnToInventoryItemOnCursor(false, false)
        import("OrvelEngine.Inventory").Instance:Remove("key", true)
        print("trace: attic_search.Unlocked")
        return true
    end
    return false
end
