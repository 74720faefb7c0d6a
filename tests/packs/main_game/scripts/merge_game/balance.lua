local DataAccess = import("OrvelEngine.DataAccess")

return {
    inventory_slots = 2,
    bubble_seconds = 60,
    drop_energy = 1,
    sell_price = function(chain, level) return chain.sell and chain.sell[level] or level end,
    slot_price = function(slots) return 30 * slots end,
    unlock_price = function() return 3 end,
    bubble_price = function() return 4 end,
    -- Making a b3 always leaves a bubble, and nothing else does.
    bubble_chance = function(_, chain, level) return chain.name == "b" and level == 3 and 1 or 0 end,
    -- No rewarded videos are offered, but for an emitter's unlock on a save that asks for one.
    emitter_video_items = function()
        return DataAccess.Instance:GlobalValueIsExists("test_emitter_video") and 2 or 0
    end,
    video_bubble_item = function() return nil end,
    bubble_opens_by_video = function() return false end,
}
