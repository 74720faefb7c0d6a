-- The emitters of the seaside: each level drops more, and more kinds of things.
return require("kit.items").chain("seaside_bags", { "bucket", "basket", "luggage", "hut" })
