-- Of the aspect 16:9.
return {
    width = 32,
    height = 18,
    fps = 10,
    length = 0.5,
    frame = function()
        return '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="18"><rect width="32" height="18"/></svg>'
    end,
}
