return require("kit.items").chain("picnic_fruit", {
    "cherries", "strawberry", "tangerine", "red-apple", "pineapple", "watermelon",
})
