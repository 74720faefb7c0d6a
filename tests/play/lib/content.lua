-- Reads the sources of the game's scripts, for tests that work out what the game ought to do.
local _, this_file = ...
local SCRIPTS = this_file:match("^(.*)/") .. "/../../../content/scripts/"

local content = {}

--- Runs a script, and gives what it returns and the globals that it sets.
function content.load_script(path)
    local globals = setmetatable({}, { __index = _G })
    function globals.dofile(name)
        return (content.load_script("merge_game/" .. name))
    end
    return assert(loadfile(SCRIPTS .. path, "t", globals))(), globals
end

return content
