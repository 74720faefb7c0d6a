-- services
-- Signing in with the local stand-ins: Facebook brings the photo to the main screen, sign-out offers the sign-ins
-- again, and a second sign-in, with Google, works too.
local accounts = require("accounts")
local game = require("game")

game.start()

local function settle()
    wait(0.8)
end

-- Scripts hear the shares, which stay on this computer: the link is copied and the share reported cancelled.
local facebook = game.service("OrvelEngine.Social.IFacebook")
local cancelled
facebook.OnShareEvent:AddListener(function(result)
    cancelled = result.cancelled
end)
facebook:ShareLink("https://example.org/orvel")
assert(cancelled == true, "the share is reported cancelled")

accounts.sign_in_and_upload("Facebook", "Ann Lee")
tap("WinOptions/CloseButton")
wait_until(function()
    local photo = try_find("FacebookPicture/Mask/Photo")
    return photo and photo.ActiveInHierarchy
end, 30, "the photo on the main screen")
if args[1] then
    screenshot(args[1])
end
settle()

tap("Hud/Options")
settle()
tap("WinOptions/SignOut")
settle()
tap("Win2BtnDlg/Ok")
settle()
assert(find("WinOptions/SaveLoad"), "signed out, the options offer the sign-ins again")
tap("WinOptions/CloseButton")
settle()

accounts.sign_in_and_upload("Google", "ann")
settle()
local uploads, logins = 0, {}
for _, entry in ipairs(services_journal()) do
    if entry.method == "PUT" and entry.target:find("^/prod/asset") then
        uploads = uploads + 1
    end
    local provider = entry.target:match("^/(%a+)/login")
    if provider then
        logins[provider] = (logins[provider] or 0) + 1
    end
end
assert(uploads >= 2, "each sign-in stored the progress: " .. uploads)
assert(logins.social == 1 and logins.google == 1, "each tap on OK logged in once, and nothing logged in again")
assert(not try_find("WinLocalSignIn"), "no sign-in was asked for again")
