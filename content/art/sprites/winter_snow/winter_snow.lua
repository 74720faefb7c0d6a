return require("kit.items").chain("winter_snow", {
    "snowflake", "cloud-with-snow", "snowman-without-snow", "snowman", "snow-capped-mountain", "evergreen-tree",
    "christmas-tree",
})
