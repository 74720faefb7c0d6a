-- What is heard in each area, under the music. Each loop is named after its area.
local LENGTH = 24

--- Overlapping swells of noise through the whole loop: wind, an oven or waves.
local function swells(voices, period, from, to, volume)
    for at = 0, LENGTH - period, period do
        voices[#voices + 1] = {
            wave = "noise", from = from, to = to, at = at, length = period, attack = period * 0.4, volume = volume,
            pan = at // period % 2 == 0 and -0.3 or 0.3,
        }
    end
end

--- A phrase of `count` quick glides: a bird's call.
local function call(voices, at, count, from, to, length, pan)
    for index = 0, count - 1 do
        voices[#voices + 1] = {
            wave = "sine", from = from - index * 40, to = to, at = at + index * length * 1.5, length = length,
            attack = length / 3, volume = 0.3, pan = pan,
        }
    end
end

local garden = { loop = true, volume = 0.2, reverb = 0.4 }
swells(garden, 8, 500, 900, 0.25)
call(garden, 1.2, 3, 3200, 4200, 0.09, -0.6)
call(garden, 5.5, 2, 4300, 3000, 0.14, 0.5)
call(garden, 9.8, 6, 3700, 4400, 0.05, 0.7)
call(garden, 14.6, 3, 3000, 3900, 0.1, -0.4)
call(garden, 19.4, 2, 4100, 2900, 0.16, 0.2)

local bakery = {
    loop = true, volume = 0.18, reverb = 0.5,
    { instrument = "celesta", notes = "G6:0.12 E7 G6 E7:1", at = 7, volume = 0.2, pan = 0.4 },
}
swells(bakery, 6, 220, 380, 0.5)
for index, at in ipairs({ 0.8, 1.1, 3.4, 5.2, 5.35, 9.7, 11.3, 12.9, 13.05, 16.2, 18.6, 18.8, 21.5 }) do
    local crackle = { wave = "noise", from = 2400 + index % 4 * 500, to = 1500, at = at, length = 0.03, volume = 0.3 }
    bakery[#bakery + 1] = crackle
end
call(bakery, 15, 3, 3400, 4100, 0.07, -0.7)

local harbour = { loop = true, volume = 0.24, reverb = 0.5 }
swells(harbour, 6, 1500, 350, 1)
swells(harbour, 8, 250, 500, 0.5)
call(harbour, 4.2, 3, 1750, 1150, 0.24, 0.6)
call(harbour, 16.5, 4, 1900, 1250, 0.2, -0.6)

return { garden = garden, bakery = bakery, harbour = harbour }
