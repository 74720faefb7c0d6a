-- The emitters of the woods: each level drops more, and more kinds of things.
return require("kit.items").chain("forest_huts", { "hut", "house", "house-with-garden", "classical-building" })
