-- A recycling list in the bottom left corner, with the row that it copies.
local kit = require("kit")

return kit.list {
    class = "NumberList", anchor = "bottom_left", width = 300, height = 450, row_height = 100, spacing = 0,
    kit.text { name = "Row", active = false, anchor = "top", pivot = { 0.5, 1 }, width = 300, height = 100 },
}
