-- Opening chests: every kind, an opening that is cut short, and cards that complete two collections at once.
local LootBox = import("Game.Types.LootBoxes.LootBox")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
local scenes = game.service("OrvelEngine.IScenesManager")

local function shown(class)
    return find(chests.SCENE):GetComponentsInChildren(class)
end

-- The close-up's first frame shows no chest: the one being opened drops in after it.
do
    local first_frame
    after_each_frame(function()
        local opening = not first_frame and try_find(chests.SCENE .. "/Opening")
        if opening then
            first_frame = {}
            for _, chest in ipairs(opening:GetComponentsInChildren("LootBoxOpeningItem")) do
                local node = chest.Node
                if node:FindDescendant("ClosedRoot").ActiveSelf or node:FindDescendant("OpenedRoot").ActiveSelf then
                    first_frame[#first_frame + 1] = node.Name
                end
            end
        end
    end)
    chests.open_with("Reward1", { gold = 5 }, {})
    assert(first_frame and #first_frame == 0, "shown in the first frame: " .. table.concat(first_frame or {}, ", "))
    chests.claim_all()
end

-- Two collections complete: a window for each, in order, and the opener goes on after the last.
do
    wallet.set("Gold", 0)
    local names = chests.cards_of("col_garden")
    table.move(chests.cards_of("col_farm"), 1, 6, 7, names)
    chests.collections():GetItem("col_garden_1"):Add("test")
    local finished = 0
    chests.open_with("Cards6", { gold = 5, energy = 1 }, names, function() finished = finished + 1 end)

    find(chests.CLAIM)
    local rewards = shown("RewardObject")
    assert(#rewards == 2 and rewards[1].Node.LocalPosition.x == -rewards[2].Node.LocalPosition.x)
    tap(chests.CLAIM)
    wait(0.5)
    assert(not try_find(chests.CLAIM) and #shown("RewardObject") == 0)
    assert(not shown("CollectionItemView")[1].ShowsFront)

    find(chests.CLAIM)
    local cards = shown("CollectionItemView")
    assert(#cards == 12)
    for index, card in ipairs(cards) do
        assert(card.ShowsFront and card.Node:FindDescendant("New").ActiveSelf == (index > 1), names[index])
    end
    tap(chests.CLAIM)

    for _, step in ipairs({ { "col_garden", 5 }, { "col_farm", 105 } }) do
        wait(0.6)
        assert(find("WinCollectionCompleted/Cover"):GetComponent("CollectionIcon").Collection.Name == step[1])
        -- A second call joins the first.
        chests.collections():GetComplededCollectionsReward(false)
        wallet.expect("Gold", step[2])
        assert(finished == 0)
        tap("WinCollectionCompleted/Ok")
    end
    wait(0.6)
    assert(finished == 1 and not try_find("WinCollectionCompleted"))
    wallet.expect("Gold", 255)
end

-- A reward too wide for the screen at its full size is made smaller, rather than left cut off at both sides; the
-- next chest's shorter one is shown at full size again.
for _, case in ipairs({
    { { gold = 12500, diamonds = 250, energy = 100, spins = 3, stars = 12, inf_energy = 7200 }, 6 },
    { { gold = 5 }, 1 },
}) do
    chests.open_with("Reward4", case[1], {})
    find(chests.CLAIM)
    local rewards = shown("RewardObject")
    assert(#rewards == case[2])
    local screen = find(chests.SCENE .. "/Backdrop"):GetComponent("RectTransform").ScreenBounds
    for _, view in ipairs(rewards) do
        local bounds = view.Node:GetComponent("RectTransform").ScreenBounds
        assert(bounds.x >= screen.x and bounds.x + bounds.width <= screen.x + screen.width,
            ("a reward from %.0f to %.0f on a screen from %.0f to %.0f"):format(bounds.x, bounds.x + bounds.width,
                screen.x, screen.x + screen.width))
    end
    local size = rewards[1].Node:GetComponent("RectTransform").ScreenBounds.width
    assert(case[2] > 1 or size > screen.width / 5, "a single reward is shown small")
    chests.claim_all()
end

-- Closed from outside, at any stage, a chest is granted once and leaves nothing behind for the next.
for _, seconds in ipairs({ 0.2, 0.55, 1.4, 3 }) do
    wallet.set("Gold", 0)
    local finished = 0
    chests.open_with("Cards2", { gold = 5 }, { "col_garden_2" }, function() finished = finished + 1 end)
    assert(#shown("RewardObject") == 0 and not try_find(chests.CLAIM))
    wait(seconds)
    scenes:ForceCloseCloseup()
    wait(3)
    wallet.expect("Gold", 5)
    assert(finished == 1)
end

-- Each kind has its own chest.
for _, case in ipairs({
    { "Cards1", "collection_chest1" }, { "Cards2", "collection_chest1" }, { "Cards4", "collection_chest2" },
    { "Cards6", "collection_chest3" }, { "bronze", "reward_chest1" }, { "silver", "reward_chest2" },
    { "gold", "reward_chest3" }, { "crystal", "reward_chest4" }, { "gift", "gift_chest" },
}) do
    chests.open(case[1])
    assert(find(chests.SCENE .. "/Closed"):GetComponent("OrvelImage").Sprite == case[2], case[1])
    assert(find(chests.SCENE .. "/Opened"):GetComponent("OrvelImage").Sprite == case[2] .. "_open", case[1])
    chests.claim_all()
end

-- An empty box goes straight to the button. Without a claim action, the completion waits for the press.
do
    scenes:OpenCloseup(chests.SCENE, "full_screen", nil, nil)
    wait_until(function() return game.scene() == chests.SCENE end)
    local scene, outcome = scenes.CurSceneObject, nil
    scene:StartAnimation(LootBox({ Type = LootBoxType.Reward1 }, "test"), function(forced) outcome = forced end)
    find(chests.CLAIM)
    assert(outcome == nil)
    tap(chests.CLAIM)
    wait_frames(2)
    assert(outcome == false and not try_find(chests.SCENE .. "/Opened"))

    assert(not scene.FlagOpenBank)
    scene:OnMessage("purchase")
    assert(scene.FlagOpenBank)
    scenes:CloseCloseup()
end

-- Chests alone can complete every collection, restricted cards included.
wallet.player().Level = 30
for _ = 1, 40 do
    chests.manager():ReceiveContent(chests.manager():CreateLootBox(LootBoxType.Cards6, "test"))
end
for name, collection in pairs(chests.collections().Collections) do
    assert(collection.Completed, name)
end

-- The opening stays while the player is on the screen that it opened over, and goes with the next screen.
assert(game.scene() == "main_screen" and scenes:TryGetSceneObject(chests.SCENE))
local autoplay = require("autoplay")
autoplay.play_until(function() return autoplay.is_at("merge_game") end)
wait_until(function() return not scenes:TryGetSceneObject(chests.SCENE) end, 5, "the opening to go")
chests.open("gift")
chests.claim_all()
