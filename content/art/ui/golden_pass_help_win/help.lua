-- The three steps of the pass: keys from orders, rewards at each item, and the paid track.
return {
    step_keys = { icon = "key", size = 120 },
    step_rewards = { icon = "wrapped-gift", size = 120 },
    step_crown = { icon = "crown", size = 120 },
}
