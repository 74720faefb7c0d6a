-- services
-- The next start, with the services, sends the receipt that waited, once, and pays nothing again.
local game = require("game")
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")
local diamonds = wallet.get("Diamonds")

local function sent()
    local count = 0
    for _, entry in ipairs(services_journal()) do
        if entry.method == "POST" and entry.target:find("/prod/purchase/make", 1, true) and entry.status == 200 then
            count = count + 1
        end
    end
    return count
end

wait_until(function() return sent() == 1 end, 20, "the receipt to reach the services")
wait(3)
assert(sent() == 1, "sent once")
wallet.expect("Diamonds", diamonds)
