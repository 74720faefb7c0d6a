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

--- Back to the main screen; the chapter goes once the switch is over, before the main screen opens a window.
function searches.leave()
    local scenes = Container.Get("OrvelEngine.IScenesManager")
    if scenes.IsLoading then
        return
    end
    scenes:SwitchScene(MAIN_SCREEN, function()
        Container.Get("OrvelEngine.Chapters.IChaptersManager"):DestroyCurChapter()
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
