-- The emitters of the picnic: each level drops more, and more kinds of things.
return require("kit.items").chain("picnic_bags", { "basket", "backpack", "tent", "camping" })
