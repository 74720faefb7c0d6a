-- A pack bought at the store that settles while the garden shed's search is over and its closing window is up: the
-- chest that the search has just paid opens over the shed, behind the window. Closing the window then leaves the
-- player with the chest rather than switching away under it and ending the shed with no screen left; the claim brings
-- the shed back, whose back button leads home, and the chest and the pack are each paid once.
local chests, game, home = require("chests"), require("game"), require("home")
local offers, search, wallet = require("offers"), require("search"), require("wallet")

local PENDING = 600

--- How many of each of the box's cards the player holds, and how many the box adds.
local function card_counts(box)
    local held, added = {}, {}
    for _, card in ipairs(box:GetCollectionItems()) do
        held[card.Name] = (card.Opened and 1 or 0) + card.DupsQuantity
        added[card.Name] = (added[card.Name] or 0) + 1
    end
    return held, added
end

offers.open_first()
home.skip_shed_lesson()
local diamonds = offers.buy_pending(PENDING)
wait(1)
game.close_windows()
home.play_up_to(5)
home.come_back()
game.close_windows_for_a_while()
search.enter_from_tile()
search.to_the_end(300)
assert(#chests.manager().Queued == 1, "the search pays no chest")
local box = chests.manager().Queued[1]
local held, added = card_counts(box)

skip_time(PENDING)
chests.wait_for("the payment to open the chest")
assert(try_find("Win1BtnDlg"), "the search's window went")
key("back")
wait(1)
assert(not try_find("Win1BtnDlg"), "the back key left the search's window open")
assert(game.scene() == chests.SCENE, "the chest gave way to '" .. game.scene() .. "'")
chests.claim_all()
game.wait_for_scene(search.SCENE)
assert(#chests.manager().Queued == 0, "the chest is still queued")
local now = card_counts(box)
for name, count in pairs(added) do
    assert(now[name] == held[name] + count, ("%s: %d held, %d in the chest, %d now"):format(name, held[name], count,
        now[name]))
end

tap(search.SCENE .. "/back_button")
game.wait_for_scene("main_screen")
wait(2)
assert(game.scene() == "main_screen" and not try_find(chests.CLAIM), "the chest opened again")
wallet.expect("Diamonds", diamonds + 500)
