-- pack: locations
-- A walk through a chapter, which leaves item state, messages and actions for the next run.
local FadeScreen = import("OrvelEngine.FadeScreen")
local Worker = import("OrvelEngine.Actions.Worker")
local game = require("game")
local locations = require("locations")
local expect_trace = locations.expect_trace

local garden = locations.start()
local scenes = locations.scenes()
expect_trace("village.SetupLoadingQueue, village.OnLoadingBegin, app.StartScenesLoading, village.OnInit, "
    .. "garden.OnInit, village.OnLoadingEnd, garden.OnActivate, garden.OnFocus, app.OnChapterLoaded village, "
    .. "village.OnStart, app.FinishScenesLoading, garden.AfterFadeOut")

-- The apple lies on the hedge.
locations.tap(550, 750)
locations.tap(610, 750)
locations.tap(1100, 1200)
garden:HideItem("apple")
locations.tap(550, 750)
expect_trace("garden.OnClick apple, garden.OnClick hedge, garden.OnClick nil, garden.OnClick hedge")

local flame, frames, ends = garden:GetItem("flame"), {}, 0
flame.OnAnimationComplete = function() ends = ends + 1 end
flame:Play()
while flame:IsPlaying() do
    -- Frame N lies 10 * N units to the right.
    local shown = math.floor(flame.Position.x - flame.BasePosition.x) // 10
    if frames[#frames] ~= shown then
        frames[#frames + 1] = shown
    end
    wait_frames(1)
end
assert(table.concat(frames, " ") == "0 1 2 3" and ends == 1)

local burst = garden.ParticlesGroup:PlayParticle("merge_burst", { 600, 600 })
wait_frames(3)
assert(burst.Node:GetComponent("ParticleSystem").ParticleCount > 0)
wait_until(function() return not is_alive(burst) end, 3, "the burst to destroy itself")

scenes:OpenCloseup("chest")
game.wait_for_scene("chest")
locations.tap(300, 500)
tap("FrameCloseupHandler/CloseButton")
expect_trace("app.StartScenesLoading, chest.OnInit, garden.OnFocusLost, chest.OnActivate, chest.OnFocus, "
    .. "app.FinishScenesLoading, chest.OnClick lid, chest.OnFocusLost, chest.OnDeactivate, garden.OnFocus")

-- No tap gets through during the fade.
scenes:SwitchSceneForward("yard")
tap({ 270, 480 })
assert(FadeScreen.Fading and game.scene() == "garden")
game.wait_for_scene("yard")
expect_trace("app.StartScenesLoading, garden.BeforeFadeIn, yard.OnInit, app.FinishScenesLoading, "
    .. "garden.OnFocusLost, garden.OnDeactivate, yard.OnActivate, yard.OnFocus, yard.AfterFadeOut")
tap("yard/Back")
game.wait_for_scene("garden")
expect_error("SwitchSceneBackward() called with empty stack!")
scenes:SwitchSceneBackward()

-- A scene that cannot be loaded is refused, and one with a broken script is shown without it.
expect_error("Scene 'no_end' doesn't have 'ScenesManagerHelperEnd' script!")
local switched
scenes:SwitchScene("no_end", function(result) switched = result end)
game.wait_for_scene("garden")
assert(switched == false)
expect_error("this script is broken")
locations.switch("bad_script")
locations.switch("garden")
locations.take_trace()
locations.tap(610, 750)
expect_trace("garden.OnClick hedge")

garden:GetItem("hedge"):Disable()
garden:SetItemActive("tree", false)
garden:Complete()
local messages = game.service("OrvelEngine.ILocationMessageDispatcher")
messages:SendMessage("yard", "hello")
messages:SendMessage("yard", "gift", "rope")
Worker.Instance:StartActionLua(import("ActionCallLocationLuaFunc")("gift", "garden", "extern_OnMessage", "late"))
Worker.Instance:StartActionLua(import("ActionSetLocationLuaValue")("weather", "garden", "Weather", "rain"))
expect_trace("")
