-- The emitters of the valley: each level drops more, and more kinds of things.
return require("kit.items").chain("winter_cabins", { "hut", "house", "house-with-garden", "classical-building" })
