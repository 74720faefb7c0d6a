return require("kit.items").chain("forest_critters", {
    "snail", "lady-beetle", "honeybee", "butterfly", "bird", "owl",
})
