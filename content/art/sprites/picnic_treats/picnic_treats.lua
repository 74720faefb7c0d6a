return require("kit.items").chain("picnic_treats", {
    "bread", "cheese-wedge", "sandwich", "pie", "cupcake", "birthday-cake",
})
