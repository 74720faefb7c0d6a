-- "P" for each pause of the scene's animations, and "R" for each resumption.
pauses = ""

function extern_SetAnimationPause(paused)
    pauses = pauses .. (paused and "P" or "R")
end

function QueueWindows()
    local windows = import("Container").Get("OrvelEngine.Windows.IWindowsManager")
    windows:PushWindowInScenes("WinProbe", { "attic", "shed" }, "in shed")
    windows:PushWindowExcludeScene("WinProbe", "home", "not at home")
    windows:PushWindow("WinProbe", "anywhere")
end
