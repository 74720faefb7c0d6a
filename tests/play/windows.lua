-- Windows stack, close by button, back key and a tap outside, wait in the queue, and give back all that they took.
local game = require("game")
local LocaleManager = import("LocaleManager")

local OUTSIDE = { 4, 480 }

game.start()
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
windows:DestroyAllWindows()
local scene = game.service("OrvelEngine.IScenesManager").CurSceneObject

local function settle()
    wait(0.5)
end

local function expect_top(name)
    settle()
    local top = windows.TopWindow and windows.TopWindow.Name
    assert(top == name, ("%s is on top, not %s"):format(top, name))
    assert(scene.InFocus == (name == nil), "the scene has the focus exactly while no window is open")
end

-- The consent at the first start shows the dialogs' pictures too, and the main screen then decodes them ahead for the
-- dialogs that come up over it; what these windows take is counted once it holds them.
wait_until(function() return log_count("'dialogs' was loaded") > log_count("'dialogs' was unloaded") end, 10,
    "the main screen's art")
local dialogs_loaded, dialogs_unloaded = log_count("'dialogs' was loaded"), log_count("'dialogs' was unloaded")
windows:OpenWindow("WinCharDialog", "Welcome to the village!")
windows:OpenWindow("Win2BtnDlg", "Sell this item?", "Sell", "Keep")
windows:OpenWindow("WinPause")
expect_top("WinPause")
if args[1] then
    screenshot(args[1])
end

tap(OUTSIDE)
expect_top("Win2BtnDlg")
tap(OUTSIDE)
expect_top("Win2BtnDlg")
key("back")
expect_top("WinCharDialog")
tap("WinCharDialog/Ok")
expect_top(nil)
assert(not LocaleManager.Instance:IsGroupExists("WinPause"), "a closed window's strings are released")
assert(log_count("'dialogs' was loaded") == dialogs_loaded, "the windows decode none of the pictures held")
-- A window that covers the screen has it let go of its art: the pictures go then, unless a closed window still holds
-- them.
windows:OpenWindow("WinAreas")
settle()
assert(log_count("'dialogs' was unloaded") == dialogs_unloaded + 1, "and so are its sprites")
windows:DestroyAllWindows()

-- A window closes itself in its own callback, and the next one opens as it goes.
local question = windows:OpenWindow("Win2BtnDlg", "Go on?")
question.onOkButton = function()
    question:Close()
    question:Close()
end
question.onClosed = function()
    windows:OpenWindow("Win1BtnDlg", "Done")
end
settle()
tap("Win2BtnDlg/Ok")
expect_top("Win1BtnDlg")
assert(not is_alive(question))

-- The queue waits for the modal window, and passes over what belongs to another scene.
windows:PushWindowExcludeScene("WinPause", scene.SceneName)
windows:PushWindowInScene("WinPopup", scene.SceneName, "For this scene")
assert(not windows:TryShowWindow())
key("back")
wait_until(function()
    return windows:TryShowWindow() or windows:GetWindow("WinPopup")
end)
expect_top("WinPopup")
tap("WinPopup/Ok")
expect_top(nil)
assert(not windows:TryShowWindow())

-- A restart takes open windows with it.
windows:OpenWindow("WinWaiting")
soft_restart()
game.start()
assert(not try_find("WinWaiting"))
