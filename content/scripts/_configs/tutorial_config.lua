-- What each step of the tutorial looks like; `this` is the tutorial. The scenes' scripts decide when a step is shown.
-- No step keeps the player from doing anything else, and a tap on its popup dismisses it.
local Constants = import("Game.Constants")
local TutorialEntityButton = import("Game.TutorialSystem.TutorialEntityButton")
local TutorialEntityMergeGame = import("Game.TutorialSystem.TutorialEntityMergeGame")
local TutorialHand = import("Game.TutorialSystem.Animations.TutorialHand")
local TutorialPopup = import("Game.TutorialSystem.Animations.TutorialPopup")

local TEMPLATES = "Assets/GameData/_templates/tutorial/"
local MOVE_SECONDS = { click_hand = 0.45, drag_hand = 0.7 }

-- Where a popup stands, from the middle of the screen.
local OVER_INFO_PANEL, ABOVE_BUTTONS = -660, -420
-- On the main screen a popup stands from the middle of what it points at, as the buttons and tiles there keep their
-- distance from the foot of the screen whatever its height: above the side tiles for Play, below the Search tile.
local ABOVE_SIDE_TILES, BELOW_TILE = 317, -135
-- In a search a popup stands above the panel, from its middle, clear of the panel that it explains and of the hand
-- that points into it from above.
local ABOVE_PANEL = 330

--- A step points at its `button` and ends with a press on it. One with a `target` points at that node, which is no
--- button, and only a tap on its popup ends it. Any other is on the board, whose script aims its hand. The popup of
--- one `popup_by_target` stands `popup_y` above the middle of the node that the scene's script gives it.
--- Its text is its name in the strings "tutorial".
local STEPS = {
    play = {
        scene = Constants.MainScreenSceneName, button = "Play", hand = "click_hand", popup_y = ABOVE_SIDE_TILES,
        popup_by_target = true,
    },
    -- Over the empty info panel, clear of the board's bottom row, with the hand coming from the side.
    emitter = { hand = "click_hand", popup_y = OVER_INFO_PANEL, angle = -90 },
    second_item = { hand = "click_hand", popup_y = OVER_INFO_PANEL, angle = -90 },
    merge = { hand = "drag_hand", popup_y = OVER_INFO_PANEL },
    hand_over = { hand = "click_hand", popup_y = OVER_INFO_PANEL },
    sell_pick = { hand = "click_hand", popup_y = OVER_INFO_PANEL },
    sell = { hand = "click_hand", popup_y = ABOVE_BUTTONS, angle = 180 },
    inventory = { hand = "drag_hand", popup_y = ABOVE_BUTTONS },
    search = {
        scene = Constants.MainScreenSceneName, button = "Search", hand = "click_hand", popup_y = BELOW_TILE,
        popup_by_target = true,
    },
    search_tasks = {
        scene = "ui_game_panel", target = "tasks/task_0/pointer", hand = "click_hand", popup_parent = "panel",
        popup_y = ABOVE_PANEL, angle = 180,
    },
    search_hint = {
        scene = "ui_game_panel", button = "hint", hand = "click_hand", popup_parent = "panel", popup_y = ABOVE_PANEL,
    },
    search_bag = {
        scene = "ui_game_panel", target = "inventory/slot_back_0/pointer", hand = "click_hand", popup_parent = "panel",
        popup_y = ABOVE_PANEL, angle = 180,
    },
}

local function dismiss()
    this:Hide()
end

function extern_Show(name, animation_handler)
    local step = STEPS[name]
    local scene = step.scene or Constants.MergeGameSceneName

    local hand = TutorialHand(animation_handler)
    hand.Template = TEMPLATES .. "hand.template"
    hand.SceneName = scene
    hand.AnimationType = step.hand
    hand.AnimationTime = MOVE_SECONDS[step.hand]
    hand.Angle = step.angle or 0
    local target = step.button or step.target
    hand.SceneTargets = target or ""
    hand.ApplySettingsLuaFuncName = target and "" or "extern_AimTutorialHand"

    local popup = TutorialPopup(animation_handler, this.Locale)
    popup.Template = TEMPLATES .. "popup.template"
    popup.SceneName = scene
    popup.Parent = step.popup_parent or "Canvas"
    popup.Position = { 0, step.popup_y }
    popup.MessageId = name
    -- The scene's script gives the popup the node to stand by.
    popup.ApplySettingsLuaFuncName = step.popup_by_target and "extern_PlaceTutorialPopup" or ""

    if not (hand:ApplySettings() and popup:ApplySettings()) then
        return nil
    end
    -- The popup's own node comes after the one it stands by.
    local targets = popup.Targets
    targets[#targets]:GetComponent("OrvelButton").OnClick:AddListener(dismiss)

    -- The hand is first, so that the board can aim it anew.
    local animations = { hand, popup }
    return step.button and TutorialEntityButton(name, animations, this) or TutorialEntityMergeGame(name, animations)
end
