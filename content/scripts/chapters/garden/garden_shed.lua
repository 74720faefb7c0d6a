-- The shed's search, which sees the scene as `this`. The key lies above the window; carried onto the chest's lock it
-- opens the lid, under which the shears lie. Four quick misses cost five seconds without taps.
local Container = import("OrvelEngine.Container")
local CurrencyType = import("Game.CurrencyType")
local DataAccess = import("OrvelEngine.DataAccess")
local GameOptions = import("Game.GameOptions")
local Inventory = import("OrvelEngine.Inventory")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local Time = import("Platform.Time")
local Tween = import("Platform.Tween")

local searches = require("searches")

local KEY, SHEARS = "shed_key", "shears"
local PENALTY_SECONDS, SHAKE = 5, 18
--- How many complete searches of the shed have been paid.
local PAID = "garden_shed_searches_paid"
--- Hints are free; the next one is ready this many seconds after one has started.
local HINT_RECHARGE = 60
local hint_ready_at = 0

--- The mix of difficulties that a visit searches, by default.
difficulty_mix = { [1] = 4, [2] = 4, [3] = 2 }

local scenes = Container.Get("OrvelEngine.IScenesManager")

local function lid_shut()
    return this:GetItem("lid").Active
end

local function panel_node(name)
    local root = scenes:GetSceneRoot("ui_game_panel")
    return root and root:FindDescendant(name)
end

local function show_line(key)
    local caption = panel_node("caption")
    if caption then
        caption:GetComponent("Text").text = this.Locale:GetString(key)
    end
end

function extern_OnInit()
    panel_node("hint"):GetComponent("OrvelButton").OnClick:AddListener(function()
        if this.InFocus and Time.UnscaledNow >= hint_ready_at and this:ShowHint(1) then
            hint_ready_at = Time.UnscaledNow + HINT_RECHARGE
        end
    end)
    this.Node:FindDescendant("back_button"):GetComponent("OrvelButton").OnClick:AddListener(function()
        if this.InFocus then
            searches.leave()
        end
    end)
end

function extern_IsCutByVisibleArea()
    return true
end

function extern_GetMaxSceneScale()
    return 2.5
end

--- The first visit explains the panel, one step after another: the tasks, the hint button and, once it holds
--- something, the bag.
local FIRST_VISIT_STEPS = { "search_tasks", "search_hint", "search_bag" }
local WAITS_FOR_THE_BAG = { search_bag = true }
--- Between one step and the next, so that the tap that ended a step does not reach the next one.
local STEP_PAUSE = 0.3

local function show_first_visit_step()
    local tutorial = Container.Get("Game.TutorialSystem.ITutorial")
    if tutorial.IsActive then
        return
    end
    for _, name in ipairs(FIRST_VISIT_STEPS) do
        if not tutorial:IsCompleted(name) then
            if WAITS_FOR_THE_BAG[name] and Inventory.Instance.Count == 0 then
                return
            end
            -- A step cannot be shown from the close action of the one before, nor after the shed is left.
            tutorial:Show(name, function()
                this.AnimationHandler:Register(Tween.Wait(this, STEP_PAUSE), nil, function()
                    if this.Active then
                        show_first_visit_step()
                    end
                end, true)
            end)
            return
        end
    end
end

--- The key lies on its shelf, in the bag or, used, nowhere once the lid is open. A save that has lost it from the bag
--- while the lid is still shut would keep the shears out of reach for good, so it goes back on its shelf.
local function put_back_a_lost_key()
    if lid_shut() and not this:GetItem(KEY).ActiveSelf and not Inventory.Instance:HasItem(KEY) then
        this:ShowItem(KEY)
    end
end

function extern_OnActivate()
    put_back_a_lost_key()
    scenes:SceneSetActive("ui_game_panel", true)
    this.GameCursor.LeftHand = GameOptions.Instance.LeftHand
    show_line("LINE_WELCOME")
    show_first_visit_step()
end

function extern_OnDeactivate()
    this.SceneItemsCollection.PolygonsController.EventsEnabled = true
    -- The chapter's scenes are unloaded in the order that they were loaded, so when the chapter ends with the shed
    -- still open, the panel has gone first.
    if scenes:GetSceneRoot("ui_game_panel") then
        scenes:SceneSetActive("ui_game_panel", false)
    end
end

--- The first visit shows how a group is searched.
local FIRST_GROUP = "apples"

function extern_OnPreprocessSearchList()
    if lid_shut() then
        this:IncludeToSearchList(SHEARS, true)
    end
    if DataAccess.Instance:GlobalValueGet(PAID, 0) == 0 then
        this:IncludeToSearchList(FIRST_GROUP, true)
    end
end

--- Items never found come first; the others fill up.
function extern_GetAmountOfItemsToFind()
    return 10
end

function extern_OnClickItem(item)
    if item.Name == KEY then
        Inventory.Instance:Add(KEY, true)
        this:HideItem(item)
        this:SoundPlay("key")
        show_line("LINE_KEY")
        show_first_visit_step()
        return true
    end
    return false
end

--- The key opens the lid when its outline meets the lock's; anything else goes back to the bag.
function extern_OnClickWithItemOnCursor()
    local carried = this.ItemOnCursor
    if not carried or carried.Name ~= KEY or not lid_shut() then
        return false
    end
    local lock = this:GetItem("lock")
    local paths = carried.PolygonePaths
    if not paths or not this.SceneItemsCollection.PolygonsController:IsIntersectExt(paths, lock.Id) then
        return false
    end
    this.InventoryView:ReturnToInventoryItemOnCursor(false, false)
    Inventory.Instance:Remove(KEY, true)
    this:HideItem(this:GetItem("lid"))
    this:SoundPlay("unlock")
    this:SoundPlay("lid")
    show_line("LINE_OPEN")
    return true
end

--- The shears cannot be seen while the lid is shut: their hint points at the key, or at the lid once it is in the bag.
function extern_ModifyHintObject(id)
    if id ~= nil and lid_shut() and id == this:GetItem(SHEARS).Id then
        local key = this:GetItem(KEY)
        return key.Active and key.Id or this:GetItem("lid").Id
    end
    return id
end

--- What stands in front of an object hangs below it, so that it hides the object's lower part. When the object is
--- found, it stays in the shed where it stands, rather than go with the object.
local function leave_what_stands_in_front(node)
    local fronts = {}
    for _, child in ipairs(node.Children) do
        if child.Name:find("_front$") then
            fronts[#fronts + 1] = child
        end
    end
    for _, front in ipairs(fronts) do
        front:SetParent(this.Node, true)
    end
end

function extern_StartItemFoundAnim(item)
    local node = item.SceneObject
    leave_what_stands_in_front(node)
    local tween = Tween.Scale(node, 1.3, 0.25):PingPong(1)
    this.AnimationHandler:Register(tween, nil, function(_, forced)
        this:CompleteItemFoundAnim(item, forced)
    end, true)
end

function extern_PlayBadClickSound()
    this:SoundPlay("wrong")
end

function extern_PlayItemWrongApplySound()
    this:SoundPlay("wrong")
end

function extern_OnPenaltyForBadClicks()
    local polygons = this.SceneItemsCollection.PolygonsController
    polygons.EventsEnabled = false
    this:SoundPlay("penalty")
    show_line("LINE_PENALTY")
    local camera = this.SceneCamera.Node
    local start = camera.Position
    this.AnimationHandler:Register(Tween.Value(this, 0, 1, 0.4, function(share)
        local offset = math.sin(share * math.pi * 8) * SHAKE * (1 - share)
        camera.Position = { start.x + offset, start.y, start.z }
    end))
    this.AnimationHandler:Register(Tween.Wait(this, PENALTY_SECONDS), nil, function()
        polygons.EventsEnabled = true
        show_line("LINE_GO_ON")
    end, true)
end

--- Pays the search with its save, in the same transaction as the last find: a chest the first time, then gold.
function extern_SearchComplete()
    if this.ItemsToFindTotal == 0 then
        return
    end
    this:SerializeFoundItems()
    local paid = DataAccess.Instance:GlobalValueGet(PAID, 0)
    if paid == 0 then
        Container.Get("Game.Types.LootBoxes.ILootBoxManager"):AddLootBox(LootBoxType.Cards2, "garden_shed")
    else
        Container.Get("Game.IPlayerGame"):ModifyCurrency(CurrencyType.Gold, 10)
    end
    DataAccess.Instance:GlobalValueSet(PAID, paid + 1)
    this:Complete()
end

function extern_AllObjectsFound()
    show_line("LINE_DONE")
    local first = DataAccess.Instance:GlobalValueGet(PAID, 0) <= 1
    searches.open_done_window(this.Locale:GetString(first and "DONE_FIRST" or "DONE_AGAIN"),
        this.Locale:GetString("DONE_OK"))
end
