-- The areas, in the order of their levels. An id names the painting in art/sprites/areas, the sound in audio/ambients
-- and the string in strings/*/areas. The two characters stand on the area's card and lead its conversations.
Areas = {
    { AreaId = "garden", LevelsCount = 10, Char1 = "poppy", Char2 = "rose" },
    { AreaId = "bakery", LevelsCount = 10, Char1 = "poppy", Char2 = "bruno" },
    { AreaId = "harbour", LevelsCount = 10, Char1 = "poppy", Char2 = "finn" },
}
