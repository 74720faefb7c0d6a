local sprites = {}
for chain, icons in pairs({
    a = { "seedling", "herb", "tulip", "sunflower" },
    b = { "egg", "croissant", "shortcake" },
    coin = { "coin", "money-bag" },
    box = { "wrapped-gift", "toolbox" },
}) do
    for level, icon in ipairs(icons) do
        sprites[chain .. "_" .. level] = { icon = icon, size = 92 }
    end
    sprites[chain .. "_icon"] = icons[1]
end
return sprites
