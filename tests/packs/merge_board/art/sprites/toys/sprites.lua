local function block(color, width, height)
    local svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
        .. '<rect width="100%%" height="100%%" fill="%s"/></svg>'
    return { svg = svg:format(width or 60, height or 60, color) }
end

return {
    ab_1 = block("#e04040"), ab_2 = block("#e08040"), ab_3 = block("#e0c040"),
    cd_1 = block("#40a040"), cd_2 = block("#40e040", 300, 150),
    bx_1 = block("#804020"), gc_1 = block("#ffd700"),
    blocker_1 = block("#606060"), blocker_2 = block("#404040"), number_3b = block("#ffffff", 20, 20),
}
