-- The village theme: a slow waltz of thirty-two bars in C, quiet enough to be heard for a long time.
local CHORDS = {
    C = { "C3", "G3", "E4" },
    Am = { "A2", "E3", "C4" },
    F = { "F2", "C3", "A3" },
    G = { "G2", "D3", "B3" },
    Em = { "E3", "G3", "B3" },
    Dm = { "D3", "A3", "F4" },
}

local VERSE = "C Am F G C Em F G C Am F G Em Am G C"
local CHORUS = "F G Em Am Dm G C C F G Em Am F Dm G G"

local VERSE_TUNE = [[
    E5:1 G5 E5 | C5:2 E5:1 | A5:1.5 G5:0.5 F5:1 | D5:3 | E5:1 G5 C6 | B5:2 G5:1 | A5:1 G5 F5 | G5:3 |
    E5:1 G5 E5 | C5:2 E5:1 | F5:1.5 G5:0.5 A5:1 | G5:2 D5:1 | E5:1 G5 B5 | A5:2 E5:1 | G5:1 F5 D5 | C5:3 |
]]
local CHORUS_TUNE = [[
    A4:2 C5:1 | B4:2 D5:1 | E5:1.5 D5:0.5 B4:1 | C5:3 | F5:2 E5:1 | D5:1 B4 G4 | C5:2 D5:1 | E5:2 r:1 |
    A4:2 C5:1 | D5:2 G5:1 | G5:1.5 E5:0.5 B4:1 | C5:2 E5:1 | F5:1 E5 C5 | D5:2 A4:1 | B4:3 | D5:2 r:1 |
]]

--- One bar for each chord, from a pattern in which <1> to <3> stand for the chord's notes from the lowest.
local function accompany(chords, pattern)
    return (chords:gsub("%S+", function(chord)
        return (pattern:gsub("<(%d)>", function(index) return CHORDS[chord][tonumber(index)] end))
    end))
end

local SONG = VERSE .. " " .. CHORUS
local STRUM = accompany(SONG, "<1>:1 <2>+<3> <2>+<3>")

return {
    village = {
        tempo = 104,
        loop = true,
        volume = 0.42,
        reverb = 0.55,
        { instrument = "marimba", notes = VERSE_TUNE, pan = 0.15 },
        { instrument = "celesta", notes = VERSE_TUNE, volume = 0.3, pan = 0.35 },
        { instrument = "flute", notes = CHORUS_TUNE, at = 48, sustain = 0.95, volume = 0.5, pan = 0.15 },
        { instrument = "nylon-string-guitar", notes = STRUM, volume = 0.5, pan = -0.3 },
        { instrument = "acoustic-bass", notes = accompany(SONG, "<1>:3"), transpose = -12, volume = 0.45 },
        { instrument = "strings-slow", notes = accompany(CHORUS, "<2>+<3>:3"), at = 48, volume = 0.16 },
    },
}
