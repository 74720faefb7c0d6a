-- pack: locations
-- What the first run left is back; a message or a call arrives once, a set value at every start.
local Worker = import("OrvelEngine.Actions.Worker")
local game = require("game")
local locations = require("locations")

local function check_return(visits)
    local garden = locations.start()
    local chapter = game.service("OrvelEngine.Chapters.IChaptersManager").CurChapter
    assert(chapter.EntryCount == visits and garden.EntryCount == visits + 2 and garden.CompletionCount == 1)
    assert(garden:GetItem("tree").Active, "SetItemActive is not saved")
    assert(garden.Locale:GetString("TITLE") == "The garden")

    locations.take_trace()
    locations.tap(550, 750)
    -- The apple is hidden and the hedge under it disabled.
    locations.expect_trace("garden.OnClick nil")

    Worker.Instance:RestorePendingActionsByTagMask("")
    assert(garden.LuaHelper:GetGlobal("Weather") == "rain")
    locations.switch("yard")
    assert(table.concat(log_lines(".OnMessage"), ", ") ==
        "trace: garden.OnMessage late, trace: yard.OnMessage hello nil, trace: yard.OnMessage gift rope")
    return garden
end

check_return(2)
locations.take_trace()
soft_restart()
assert(locations.take_trace():find("^village.OnDestroy, .*yard.OnDeactivate, .*yard.OnDestroy"))
local garden = check_return(3)

-- A reset keeps what is saved, until the chapter's data is cleared.
garden:ResetState()
assert(not garden:GetItem("apple").ActiveSelf)
game.service("OrvelEngine.Chapters.IChaptersManager"):ClearChapterData("village")
garden:ResetState()
assert(garden:GetItem("apple").ActiveSelf)
