-- Chooses the special offers.
local chosen = {}

function extern_OnInit()
    return chosen.first
end
chosen.first = chosen.offers[1]
