return { trophy = "trophy" }
