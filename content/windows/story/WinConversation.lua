-- A conversation fills the screen: a picture or a merge item above, and the speaker below.
local kit = require("kit")

local PORTRAIT_SIZE, SPEECH_HEIGHT = 416, 290

--- `side` is "left" or "right"; the right one mirrors its portrait.
local function speaker(name, side)
    local mirrored = side == "right"
    local inwards = mirrored and -1 or 1
    local function sign(sign_name, sprite, x)
        return kit.icon { name = sign_name, sprite = sprite, size = 84, anchor = "top", x = inwards * x, y = 56 }
    end
    return kit.node {
        name = name, width = 770, height = SPEECH_HEIGHT, anchor = "bottom", y = 104,
        class = "ConversationPanel",
        fields = {
            panel = ".", title = "Title", text = "Speech", charImage = "Portrait", phoneIcon = "Phone",
            zoomIcon = "Zoom",
        },
        kit.icon {
            name = "Portrait", size = PORTRAIT_SIZE, anchor = "top_" .. side, pivot = { 0.5, 0 },
            y = PORTRAIT_SIZE - 46, components = { mirrored and { class = "FlipImage" } },
        },
        kit.image { name = "Paper", sprite = "panel", stretch = true },
        kit.ribbon {
            color = mirrored and "blue" or "orange", width = 380, height = 88, anchor = "top_" .. side,
            x = inwards * 18, y = 40,
        },
        kit.text {
            name = "Speech", font_size = 36, align = "Left", stretch = { left = 52, right = 48, top = 52, bottom = 38 },
        },
        sign("Phone", "conversation:phone", 90),
        sign("Zoom", "conversation:zoom", 180),
    }
end

local place = kit.image {
    name = "Place", sprite = "card", width = 760, height = 484, anchor = "top", y = -130,
    kit.image {
        name = "Window", sprite = "rounded_small", stretch = { left = 18, right = 18, top = 16, bottom = 22 },
        components = { { class = "Mask" } },
        kit.image { name = "Picture", components = { { class = "AspectFitter", fit = "CoverParent" } } },
    },
}

local item = kit.node {
    name = "Item", size = 150, anchor = "top", y = -270, scale = 1.6,
    class = "MergeItemView", fields = { panel = ".", itemImage = "Icon", glowCanvasGroup = "Glow" },
    kit.image {
        name = "Glow", sprite = "glow", size = 300, color = "#ffe9a0", components = { { class = "CanvasGroup" } },
        kit.image { name = "Rays", sprite = "rays", size = 330, color = "#ffe9a0" },
        kit.image { name = "CrossRays", sprite = "rays", size = 280, color = "#fff6d0", rotation = 45 },
    },
    kit.icon { size = 100 },
}

return kit.with_resources(kit.node {
    name = "WinConversation", stretch = true, raycast = true,
    class = "WinConversation",
    fields = {
        btnClose = "Skip",
        panels = { "Left", "Right" },
        tapToContinueText = "Hint",
        revealCharTime = 0.016,
        tapTextDelay = 0.3,
        placePanel = "Place",
        placeImage = "Picture",
        placeAspectRatioFitter = "Picture",
        imageAnimMaxScale = 1.12,
        imageAnimTime = 2,
        panelAnimMinScale = 0.95,
        panelAnimTime = 0.2,
        mgItemView = "Item",
        mgItemDesc = "ItemDescription",
    },
    -- Hides what the scene has under the hint.
    kit.image {
        name = "Shade", sprite = "conversation:shade", stretch = { left = -40, right = -40 }, height = 560,
        anchor = "bottom", y = -40,
    },
    item,
    kit.text {
        name = "ItemDescription", style = "light", font_size = 40, width = 700, height = 60, anchor = "top", y = -520,
    },
    place,
    speaker("Left", "left"),
    speaker("Right", "right"),
    kit.text {
        name = "Hint", key = "TAP_TO_CONTINUE", style = "light", width = 700, height = 50, anchor = "bottom", y = 32,
    },
    kit.button {
        name = "Skip", key = "SKIP", color = "blue", width = 230, height = 68, anchor = "top_right", x = -24, y = -28,
    },
})
