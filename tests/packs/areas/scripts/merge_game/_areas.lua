Areas = load("return " .. import("Platform.Settings").GetString("test_areas"))()
