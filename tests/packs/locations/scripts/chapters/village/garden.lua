require("location")
