-- Every chain of the main game. An item's key is its chain's name and its level: "fl3".
--
--   name      one to four letters; it is stored in saves, so it must never change
--   levels    how many there are
--   locale    names the chain's sprite group (art/sprites/) and its strings (merge_items/items.txt)
--   currency  with `values`: what a tap on the item pays, by level. Merging first always pays more.
--   contents  what a box holds, by level, in the order that it comes out
return {
    bubble_timeout_item = "coin1",

    { name = "fl", levels = 7, locale = "flowers" },
    { name = "tl", levels = 7, locale = "tools" },
    { name = "fr", levels = 7, locale = "fruit" },
    { name = "eg", levels = 6, locale = "poultry" },

    { name = "br", levels = 7, locale = "bread" },
    { name = "sw", levels = 7, locale = "sweets" },
    { name = "dr", levels = 6, locale = "drinks" },

    { name = "fi", levels = 8, locale = "sea_life" },
    { name = "bo", levels = 6, locale = "boats" },
    { name = "tr", levels = 7, locale = "treasures" },

    { name = "coin", levels = 4, locale = "coins", currency = "Gold", values = { 2, 5, 12, 30 } },
    { name = "en", levels = 4, locale = "sparks", currency = "Energy", values = { 2, 5, 12, 30 } },
    { name = "gem", levels = 3, locale = "gems", currency = "Diamonds", values = { 1, 3, 8 } },

    {
        name = "gift", levels = 3, locale = "presents",
        contents = {
            { "coin1", "en1", "coin1", "en1" },
            { "coin2", "en2", "gem1", "coin2", "en2" },
            { "coin3", "en3", "gem2", "coin3", "en3" },
        },
    },
    { name = "gcr", levels = 1, locale = "garden_crate", contents = { { "fl2", "fr2", "tl2", "fl3", "fr3" } } },
    { name = "bcr", levels = 1, locale = "bakery_crate", contents = { { "br2", "sw2", "br3", "sw3", "dr3" } } },
    { name = "hcr", levels = 1, locale = "harbour_crate", contents = { { "fi3", "bo3", "tr3", "fi4", "bo3" } } },
}
