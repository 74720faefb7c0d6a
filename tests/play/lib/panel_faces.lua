-- The main board's info panel in each of its faces on the game's own content: an item for sale, a sale that can be
-- taken back, an item in a bubble with its price and time, and the item's information window. Every face is checked
-- as `texts.check` does, and by `reads(name, labels)` when given, with the texts of the panel, or of the window, on
-- show; `panel_faces.run(shots, prefix, reads)` keeps a screenshot of each in the folder `shots`, when given.
local game = require("game")
local board = require("board")
local texts = require("texts")

local panel_faces = {}

--- Bubbles come beside merges from this player level on, by chance.
local BUBBLE_LEVEL = 5

--- Merges two fl2 into an fl3 until one leaves an fl3 in a bubble beside it; its cell.
local function make_bubble()
    for _ = 1, 80 do
        local free = board.find("")
        assert(#free >= 3, "no room on the board for a merge")
        board.arrange { [free[1]] = "fl2", [free[2]] = "fl2" }
        board.drag(free[1], free[2])
        local bubble = board.find("(fl3)")[1]
        if bubble then
            return bubble
        end
        board.arrange { [free[2]] = "" }
    end
    error("no merge left a bubble")
end

--- The texts of the board's panel, or of `window` when given, that show.
local function labels_of(window)
    local root = find(window or (board.SCENE .. "/InfoPanel"))
    local shown = {}
    for _, label in ipairs(root:GetComponentsInChildren("Text")) do
        if label.Node.ActiveInHierarchy and label.text ~= "" then
            shown[#shown + 1] = label
        end
    end
    return shown
end

function panel_faces.run(shots, prefix, reads)
    local shoot = texts.shooter(shots, prefix)
    local function shot(name, window)
        if reads then
            reads(name, labels_of(window))
        end
        shoot(name)
    end
    local function shown(path)
        local node = try_find(board.SCENE .. "/InfoPanel/" .. path)
        return node and node.ActiveInHierarchy
    end

    game.start()
    board.player().Level = BUBBLE_LEVEL
    board.open()
    board.set_balance("Gold", 100)
    board.set_balance("Diamonds", 50)

    local bubble = make_bubble()
    local item = board.find("fl3")[1]
    board.tap(item)
    assert(shown("ItemButtons/Sell"), "an item for sale shows no price")
    shot("sale")

    board.tap("Sell")
    assert(shown("ItemButtons/Undo"), "a sale shows no way back")
    shot("undo")

    board.tap("Undo")
    board.expect { [item] = "fl3" }

    board.tap(bubble)
    assert(shown("ItemButtons/OpenBubble"), "a bubble shows no price")
    shot("bubble")

    board.tap(item)
    board.tap("ItemInfo")
    wait_until(function() return find("WinItemInformation"):GetComponent("WinItemInformation").Interactive end, 10,
        "the item's information")
    wait(0.5)
    shot("item_information", "WinItemInformation")
    board.tap_in("WinItemInformation", "CloseButton")
end

return panel_faces
