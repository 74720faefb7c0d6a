-- The close-up in which chests are opened.
local kit = require("kit")
local cards = require("kit.cards")
local rewards = require("kit.rewards")
local scenes = require("kit.scenes")

local CHEST_SIZE = 460
--- From the middle of the screen: where the chest stands, and its mouth.
local GROUND_Y = -530
local MOUTH_Y = GROUND_Y + 0.46 * CHEST_SIZE

--- Each box type with the sprite of its closed chest.
local CHESTS = {
    { "Cards1", "collection_chest1" }, { "Cards2", "collection_chest1" },
    { "Cards4", "collection_chest2" }, { "Cards6", "collection_chest3" },
    { "Reward1", "reward_chest1" }, { "Reward2", "reward_chest2" },
    { "Reward3", "reward_chest3" }, { "Reward4", "reward_chest4" },
    { "GiftReward", "gift_chest" },
}

local function chest(box_type, sprite)
    local function picture(name, suffix)
        return kit.icon {
            name = name, sprite = "chests:" .. sprite .. suffix,
            size = CHEST_SIZE, pivot = { 0.5, 0 }, y = GROUND_Y + CHEST_SIZE / 2,
        }
    end
    return kit.node {
        name = box_type,
        stretch = true,
        class = "LootBoxOpeningItem",
        fields = {
            closedRoot = "ClosedRoot", chestClosedImage = "Closed",
            openedRoot = "OpenedRoot", chestOpenedImage = "Opened",
            chestOpened = { "Light", "Opened" }, chestShadow = "Shadow", itemsStartPos = "Mouth",
        },
        -- Each chest comes up hidden: only the one being opened is shown, from its drop on.
        kit.node {
            name = "ClosedRoot", stretch = true, active = false,
            kit.image {
                name = "Shadow", sprite = "glow", color = "#143c14e0", width = 640, height = 130, y = GROUND_Y + 14,
            },
            picture("Closed", ""),
        },
        kit.node {
            name = "OpenedRoot", stretch = true, active = false,
            kit.node {
                name = "Light", y = MOUTH_Y + 40,
                kit.image { name = "Rays", sprite = "rays", color = "#fff3b0d0", size = 1100 },
                kit.image { name = "Glow", sprite = "glow", color = "#fff3b0", size = 760 },
            },
            picture("Opened", "_open"),
        },
        kit.node { name = "Mouth", y = MOUTH_Y },
    }
end

--- A fountain of stars and confetti, and then sparkles that keep rising from the chest.
local function treasure_burst()
    local in_canvas = { in_canvas = true }
    local gold = { "#ffffff", "#ffe27a", "#ffc531" }
    return kit.effects.system("TreasureBurst", "sparkle", {
        duration = 1, loop = true, rate = 9, box = { 240, 30 }, angle = { 70, 110 }, speed = { 60, 190 },
        lifetime = { 0.9, 1.6 }, size = { 0.45, 0.9 }, spin = { -60, 60 }, colors = gold,
        sizeOverLife = { 0, 1, 0.85, 0.5, 0 },
        kit.effects.confetti(in_canvas),
        kit.effects.merge_burst { in_canvas = true, scale = 2.2 },
    }, in_canvas)
end

local chests, chest_by_type = {}, {}
for index, entry in ipairs(CHESTS) do
    chests[index] = chest(entry[1], entry[2])
    chest_by_type[entry[1]] = entry[1]
end

return kit.with_resources(scenes.root {
    name = "lootbox_opening",
    class = "LootBoxOpeningScene",
    fields = { lootBoxOpeningHelper = "Opening" },
    scenes.canvas {
        camera = "_closeupCamera",
        kit.image { name = "Backdrop", sprite = "Sprite:card_backdrops:dusk", stretch = true, raycast = true },
        kit.node {
            name = "Opening",
            stretch = true,
            class = "LootBoxOpeningHelper",
            fields = {
                openingItems = chest_by_type,
                mainCanvas = "Canvas",
                actionBtn = "Claim",
                chestParticlesTemplate = treasure_burst(),
                rewardsPanel = "Rewards",
                rewardTemplate = rewards.view { icon_size = 170, width = 200 },
                itemsRoot = "Cards",
                itemTemplate = cards.card {},
                soundLand = "lootbox_opening:land",
                soundOpen = "lootbox_opening:open",
                soundCards = "common:whoosh",
                soundFlip = "lootbox_opening:flip",
                soundFlipNew = "lootbox_opening:flip_new",
            },
            chests,
            kit.node { name = "Rewards", y = 200, width = 760, height = 260 },
            kit.node { name = "Cards", y = 300, width = 810, height = 740 },
            kit.button {
                name = "Claim", key = "common:BTN_CLAIM", anchor = "bottom", y = 44, width = 360, height = 108,
                active = false,
            },
        },
    },
}, { "Audio:lootbox_opening" })
