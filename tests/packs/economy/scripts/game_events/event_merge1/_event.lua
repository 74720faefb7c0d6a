-- Four stages of 100, 200, 300 and 400 points, each paid with a chest.
for index, size in ipairs({ 100, 200, 300, 400 }) do
    this.Points:Add(size, index < 4 and "bronze" or "silver")
end
