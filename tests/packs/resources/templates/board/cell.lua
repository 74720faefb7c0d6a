return { name = "Cell" }
