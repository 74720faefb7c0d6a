-- A plain 2D scene of the main screen's size, drawn by a general 2D framework, which the game's figures are set
-- against: only what drawing needs is loaded.
function love.conf(t)
    t.identity = "orvel-yardstick"
    t.window.title = "yardstick"
    t.window.width = 540
    t.window.height = 960
    t.window.vsync = 1
    for _, unused in ipairs({ "audio", "sound", "joystick", "physics", "video", "touch", "thread" }) do
        t.modules[unused] = false
    end
end
