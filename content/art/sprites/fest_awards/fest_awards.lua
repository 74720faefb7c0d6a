-- The emitters of the festival: each level drops more, and more kinds of things.
return require("kit.items").chain("fest_awards", { "ribbon", "rosette", "sports-medal", "trophy" })
