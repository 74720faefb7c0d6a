-- The hidden-object searches: what the scenes need of the game while one is played, and the way out of one.
local Container = import("OrvelEngine.Container")
local UIPanelsHandler = import("OrvelEngine.UIPanels.UIPanelsHandler")

local MAIN_SCREEN = "main_screen"

local searches = {}

function searches.OnInit()
    -- The search leaves out what the panels on show cover.
    Container.Register("OrvelEngine.UIPanels.IUIPanelsHandler", UIPanelsHandler())
end

--- From the main screen into the garden's searches. The main screen is stored as on, or the chapter's end would
--- leave it off.
function searches.enter()
    Container.Get("OrvelEngine.IScenesManager"):StoreScenesState()
    Container.Get("OrvelEngine.Chapters.IChaptersManager"):LoadChapter("garden")
end

--- Back to the main screen; the chapter goes once the switch is over, before the main screen opens a window. A
--- close-up over the search, such as a chest that a payment opens behind the search's closing window, keeps the player
--- here until it closes, when the shed is current again: a switch under it would only be refused. The chapter goes only
--- with a switch that succeeded, or it would take the scenes on show with it and leave no screen.
function searches.leave()
    local scenes = Container.Get("OrvelEngine.IScenesManager")
    if scenes.IsLoading or scenes.IsCloseup then
        return
    end
    scenes:SwitchScene(MAIN_SCREEN, function(switched)
        if switched then
            Container.Get("OrvelEngine.Chapters.IChaptersManager"):DestroyCurChapter()
        end
    end)
end

--- The window at the end of a search, with the search's texts, which leads back to the main screen.
function searches.open_done_window(message, ok)
    local window = Container.Get("OrvelEngine.Windows.IWindowsManager"):OpenWindow("Win1BtnDlg", message, ok)
    if window then
        window.onClosed = searches.leave
    else
        searches.leave()
    end
end

return searches
