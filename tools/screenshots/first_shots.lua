-- Photographs each window and each scene the first time that it stands with the controls working, into a folder, one
-- numbered picture each. The game's module is looked up when first needed, so that a script may wrap the inputs first.
local first_shots = {}

--- Returns the photographer of `folder`, which takes a window or a scene once it has stood `settle_frames` frames.
function first_shots.new(folder, settle_frames)
    local self = { count = 0 }
    local shot = {}

    local function on_screen()
        local game = require("game")
        local window = game.window()
        local ready = game.takes_input() and (not window or window.Interactive)
        return ready and (window and window.Name or game.scene()) or ""
    end

    local function shoot(name)
        shot[name], self.count = true, self.count + 1
        screenshot(("%s/%03d-%s.png"):format(folder, self.count, name))
    end

    --- Takes what is on the screen now, if it takes input and was not taken before.
    function self.take_if_new()
        local name = on_screen()
        if name ~= "" and not shot[name] then
            shoot(name)
        end
    end

    --- From now on, takes each window and scene once it has stood long enough.
    function self.watch()
        local pending = nil
        after_each_frame(function()
            local name = on_screen()
            if name == "" or shot[name] then
                pending = nil
            elseif not pending or pending.name ~= name then
                pending = { name = name, frames = 0 }
            else
                pending.frames = pending.frames + 1
                if pending.frames >= settle_frames then
                    pending = nil
                    shoot(name)
                end
            end
        end)
    end

    return self
end

return first_shots
