return { start = "house" }
