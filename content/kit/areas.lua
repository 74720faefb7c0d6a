-- The picture of the current area, behind a screen.
local basics = require("kit.basics")

local areas = {}

--- Covers its canvas. With `blur` it is out of focus; `color` tints it; `event_back` is the id of a background of the
--- running event to show instead.
function areas.background(options)
    options = options or {}
    return basics.image({
        name = "Backdrop",
        stretch = true,
        fields = { solid = true },
        components = {
            { class = "AspectFitter", fit = "CoverParent" },
            {
                class = "AreaBackground",
                backImage = ".",
                arFitter = ".",
                useBlur = options.blur,
                backColor = options.color,
                gameEventBackId = options.event_back,
            },
        },
    })
end

return areas
