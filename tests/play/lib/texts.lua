-- Whether the texts on show read well: each fits its box, lies on the screen unless it scrolls there, and reads as
-- words, not as a key or a template. `texts.check(where)` fails naming every text that does not; `texts.fault(label)`
-- says what is wrong with one; `texts.shooter(folder, prefix)` checks them at each picture that it takes.
local Scenes = import("Platform.Scenes")
local Screen = import("Platform.Screen")

local texts = {}

local function scrolls(node)
    while node do
        if node:GetComponent("ScrollRect") then
            return true
        end
        node = node.Parent
    end
    return false
end

--- What is wrong with a text that shows, or nil.
function texts.fault(label)
    local text = label.text
    if label.Overflows then
        return "overflows its box"
    elseif text:find("!L!", 1, true) or text:match("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$") or text:find("{%d") then
        return "is a key or a template"
    end
    local bounds = label.Node:GetComponent("RectTransform").ScreenBounds
    local off = bounds.x < -1 or bounds.y < -1 or bounds.x + bounds.width > Screen.Width + 1
        or bounds.y + bounds.height > Screen.Height + 1
    if off and not scrolls(label.Node) then
        return "runs off the screen"
    end
end

function texts.check(where)
    local faults = {}
    for _, label in ipairs(Scenes.FindComponents("Text")) do
        local why = label.text ~= "" and texts.fault(label)
        if why then
            faults[#faults + 1] = ("%s %s: %q"):format(label.Node.Path, why, label.text)
        end
    end
    assert(#faults == 0, where .. ":\n" .. table.concat(faults, "\n"))
end

--- A function of a picture's name that checks the texts on show there and, with a folder, saves the screen in it as
--- PREFIX..NAME.png.
function texts.shooter(folder, prefix)
    return function(name)
        texts.check(name)
        if folder then
            screenshot(("%s/%s%s.png"):format(folder, prefix or "", name))
        end
    end
end

return texts
