local kit = require("kit")
local cards = require("kit.cards")
local rewards = require("kit.rewards")

local CARD_WIDTH = 204

local slots, names = {}, {}
for index = 1, 6 do
    names[index] = "Card" .. index
    slots[index] = cards.card { name = names[index], width = CARD_WIDTH, tappable = true }
end

return kit.window {
    class = "WinCollection",
    width = 746,
    title = true,
    color = "blue",
    spacing = 20,
    fields = { itemViews = names, rewardText = "RewardCaption", rewardContent = "Rewards", rewardPanel = "Rewards" },
    kit.grid { name = "Cards", cell = { CARD_WIDTH, CARD_WIDTH * 4 / 3 }, columns = 3, spacing = { 16, 22 }, slots },
    kit.text { name = "RewardCaption", width = 644, height = 48, font_size = 34 },
    rewards.panel { width = 644, icon_size = 92 },
}
