-- The dice board's sounds: dice rattling in the tray, the token's hops round the loop and the bonuses.
local sounds = {}

--- The dice rattle: a few clacks of wood on wood that thin out.
for index = 1, 4 do
    local voices = { volume = 0.5, reverb = 0.2 }
    local at = 0
    for hit = 1, 5 + index do
        voices[#voices + 1] = {
            wave = "noise", from = 2400 + hit * 90 * index, to = 900, at = at, length = 0.03, attack = 0.002,
            volume = 1 - hit * 0.08, pan = (hit % 2 == 0) and -0.25 or 0.25,
        }
        voices[#voices + 1] = { instrument = "woodblock", notes = ({ "C6", "A5", "G5", "E5" })[index] .. ":0.03",
            at = at, volume = 0.5 - hit * 0.04 }
        at = at + 0.05 + hit * 0.018
    end
    sounds["roll" .. index] = voices
end

--- The token's hop: one marimba note of the pentatonic scale each.
local NOTES = { "C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6" }
for index, note in ipairs(NOTES) do
    sounds["move" .. index] = {
        volume = 0.35,
        reverb = 0.15,
        { wave = "sine", from = 260, to = 520, length = 0.05, attack = 0.005, volume = 0.4 },
        { instrument = "marimba", notes = note .. ":0.12", at = 0.02 },
    }
end

sounds.bonus = {
    volume = 0.5,
    reverb = 0.35,
    { instrument = "celesta", notes = "C6:0.08 E6:0.08 G6:0.08 C7:0.4" },
    { instrument = "marimba", notes = "C5+E5+G5:0.4", at = 0.24, volume = 0.6 },
}

sounds.bonus_reverse = {
    volume = 0.5,
    reverb = 0.3,
    { instrument = "celesta", notes = "C7:0.08 G6:0.08 E6:0.08 C6:0.4" },
    { wave = "sine", from = 700, to = 260, length = 0.35, attack = 0.02, volume = 0.4 },
}

return sounds
