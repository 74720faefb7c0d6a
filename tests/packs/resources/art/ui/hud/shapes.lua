local function box(width, height)
    local size = ('width="%d" height="%d"'):format(width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" %s><rect %s fill="#fbebc8"/></svg>'):format(size, size)
end

return {
    panel = { svg = box(40, 20), border = { 1, 2, 3, 4 }, position = { 5, 10 } },
    caption = { svg = box(30, 10) },
}
