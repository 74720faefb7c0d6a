-- The close-up in which chests are opened. `this` is the scene.
local Container = import("OrvelEngine.Container")
local Tween = import("Platform.Tween")

-- On the main screen's collections button.
local NEW_CARDS_BADGE = "collections"
local SECONDS_A_TURN = 24

local function count_found_cards()
    local count = 0
    for _, card in pairs(Container.Get("Game.Collections.ICollectionsManager").CollectionItems) do
        count = count + (card.Opened and 1 or 0)
    end
    return count
end

local found_before = 0

function extern_OnActivate()
    found_before = count_found_cards()
    for _, chest in ipairs(this.Node:GetComponentsInChildren("LootBoxOpeningItem")) do
        local rays = chest.Node:FindDescendant("Rays")
        rays.LocalRotation = 0
        this.AnimationHandler:Register(Tween.Rotate(rays, -360, SECONDS_A_TURN):Repeat())
    end
end

function extern_OnDeactivate()
    local badges = Container.Get("OrvelEngine.UI.Badges.IBadgeHandler")
    badges:UpdateBadgeStatus(NEW_CARDS_BADGE, count_found_cards() - found_before)
end
