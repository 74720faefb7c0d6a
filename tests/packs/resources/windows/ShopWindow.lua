return { name = "Shop" }
