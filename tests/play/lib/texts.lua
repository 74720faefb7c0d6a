-- Whether the texts on show read well: each fits its box, lies on the screen unless it scrolls there, reads as words,
-- not as a key or a template, has every character in its font and keeps a number's digit groups apart.
-- `texts.check(where)` fails naming every text that does not, once each has the layout that the player sees it with;
-- `texts.fault(label)` says what is wrong with one;
-- `texts.shooter(folder, prefix)` checks them at each picture that it takes.
local Scenes = import("Platform.Scenes")
local Screen = import("Platform.Screen")

local texts = {}

--- In ems: the least gap that a blank between two digit groups leaves clear of the outline on either side.
local GROUP_GAP = 0.15
--- The blanks that a number format may put between digit groups (see the text layout).
local GROUP_BLANKS = { [0x20] = true, [0xA0] = true, [0x2007] = true, [0x2008] = true, [0x2009] = true,
    [0x202F] = true }

local function is_digit(code)
    return code >= 0x30 and code <= 0x39
end

--- Whether the node or one above it passes the test.
local function up_from(node, test)
    while node do
        if test(node) then
            return true
        end
        node = node.Parent
    end
    return false
end

local function scrolls(node)
    return up_from(node, function(n) return n:GetComponent("ScrollRect") end)
end

--- The first character of the text that its font has no glyph for, as a code, or nil.
local function missing_glyph(label, codes)
    for _, code in ipairs(codes) do
        if code >= 0x20 and not label:HasGlyph(utf8.char(code)) then
            return code
        end
    end
end

--- Whether an outline closes the gap between a number's digit groups, which no mark such as a comma parts.
local function groups_run_together(label, codes)
    local outline = label.outline
    if outline <= 0 or label.text:find("<", 1, true) then
        return false
    end
    local size = label.FittedFontSize
    for i = 2, #codes - 1 do
        if GROUP_BLANKS[codes[i]] and is_digit(codes[i - 1]) and is_digit(codes[i + 1]) then
            local blank = (label:CaretRect(i).x - label:CaretRect(i - 1).x) / size
            if blank - 2 * outline < GROUP_GAP then
                return true
            end
        end
    end
    return false
end

--- The screen box of the middle of the line that a text of one line draws, its blanks at either end left out; nil for
--- a text of more lines or of blanks alone.
local function ink_box(label, codes)
    local first, last = 1, #codes
    while first <= last and (codes[first] == 0x20 or codes[first] == 0xA0) do
        first = first + 1
    end
    while last >= first and (codes[last] == 0x20 or codes[last] == 0xA0) do
        last = last - 1
    end
    if first > last or label.text:find("<", 1, true) then
        return nil
    end
    local from, to = label:CaretRect(first - 1), label:CaretRect(last)
    if from.y ~= to.y then
        return nil
    end
    local transform = label.Node:GetComponent("RectTransform")
    local area, bounds = transform.LocalRect, transform.ScreenBounds
    local scale_x, scale_y = bounds.width / area.width, bounds.height / area.height
    -- A turned text, as on the wheel, has bounds that are not its box.
    if math.abs(scale_x - scale_y) > 0.01 * scale_x then
        return nil
    end
    local function x(at) return bounds.x + (at - area.x) * scale_x end
    local function y(at) return bounds.y + (at - area.y) * scale_y end
    return { left = x(from.x), right = x(to.x), bottom = y(from.y + from.height / 4),
        top = y(from.y + from.height * 3 / 4) }
end

local function within(node, other)
    return up_from(node, function(n) return n == other end)
end

--- How far up from a text its widget reaches, within its window: a counter's value lies three levels below the counter
--- and its icon.
local WIDGET_DEPTH = 3

--- The icon of the text's own widget whose edge the text's ink runs into, or nil: one of the "Icon" images on show that
--- lies in the widget but neither holds the text nor lies in it. A badge that lies mostly on its icon is meant so.
local function icon_hit(label, codes, icons)
    local box = icons and #icons > 0 and ink_box(label, codes)
    if not box then
        return nil
    end
    local widget = label.Node
    for _ = 1, WIDGET_DEPTH do
        if not widget.Parent or widget.Name:find("^Win") then
            break
        end
        widget = widget.Parent
    end
    for _, icon in ipairs(icons) do
        local node = icon.Node
        if within(node, widget) and not within(label.Node, node) and not within(node, label.Node) then
            local bounds = node:GetComponent("RectTransform").ScreenBounds
            local across = math.min(box.right, bounds.x + bounds.width) - math.max(box.left, bounds.x)
            local meets = box.bottom < bounds.y + bounds.height and bounds.y < box.top
            if meets and across > 0 and across < (box.right - box.left) / 2 then
                return node
            end
        end
    end
end

--- What is wrong with a text that shows, or nil. `icons`, when given, are the "Icon" images on show.
function texts.fault(label, icons)
    local text = label.text
    local codes = {}
    if not pcall(function()
        for _, code in utf8.codes(text) do
            codes[#codes + 1] = code
        end
    end) then
        return "is no UTF-8"
    end
    local missing = missing_glyph(label, codes)
    if label.Overflows then
        return "overflows its box"
    elseif text:find("!L!", 1, true) or text:match("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$") or text:find("{%d") then
        return "is a key or a template"
    elseif missing then
        return ("has U+%04X, which its font lacks"):format(missing)
    elseif groups_run_together(label, codes) then
        return "runs the digit groups of a number together"
    end
    local hit = icon_hit(label, codes, icons)
    if hit then
        return "runs into the icon " .. hit.Path
    end
    local bounds = label.Node:GetComponent("RectTransform").ScreenBounds
    local off = bounds.x < -1 or bounds.y < -1 or bounds.x + bounds.width > Screen.Width + 1
        or bounds.y + bounds.height > Screen.Height + 1
    if off and not scrolls(label.Node) then
        return "runs off the screen"
    end
end

--- Whether a text's box waits for the layout that the next frame runs before it draws, as a list's row filled at the
--- end of a frame does: the player never sees it as it stands.
local function awaits_layout(label)
    return label.Node:GetComponent("RectTransform").AwaitsLayout
end

function texts.check(where)
    wait_until(function()
        for _, label in ipairs(Scenes.FindComponents("Text")) do
            if label.text ~= "" and awaits_layout(label) then
                return false
            end
        end
        return true
    end, 5, "the layout of the texts on show at " .. where)
    local faults = {}
    local icons = {}
    for _, image in ipairs(Scenes.FindComponents("Image")) do
        if image.Node.Name == "Icon" and image.sprite then
            icons[#icons + 1] = image
        end
    end
    for _, label in ipairs(Scenes.FindComponents("Text")) do
        local why = label.text ~= "" and texts.fault(label, icons)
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
