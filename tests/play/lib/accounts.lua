-- Signing in with the local stand-ins of the sign-in systems, through the options as a player does.
local accounts = {}

local LONGEST_NAME = 32

local function settle()
    wait(0.8)
end

--- Opens the sign-ins from the options, picks "Facebook" or "Google", types the name in place of any other and then
--- the password (by default one made from the name). Returns once the local sign-in windows have taken them: the
--- sign-in and what follows it, an upload or the choice of progress, then run.
function accounts.sign_in(provider, name, password)
    tap("Hud/Options")
    settle()
    tap("WinOptions/SaveLoad")
    settle()
    tap("WinSaveLoadProgress/" .. provider)
    find("WinLocalSignIn")
    settle()
    -- The field holds the name used last on this computer, if any.
    for _ = 1, LONGEST_NAME do
        key("backspace")
    end
    type_text(name)
    wait_until(function()
        return find("WinLocalSignIn/Ok"):GetComponent("Button").interactable
    end, 10, "the name taken")
    wait(0.3)
    tap("WinLocalSignIn/Ok")
    -- The password window opens with nothing typed, so its OK waits.
    wait_until(function()
        local ok = try_find("WinLocalSignIn/Ok")
        return ok and not ok:GetComponent("Button").interactable
    end, 10, "the password window")
    settle()
    type_text(password or ("pw of " .. name))
    wait_until(function()
        return find("WinLocalSignIn/Ok"):GetComponent("Button").interactable
    end, 10, "the password taken")
    wait(0.3)
    tap("WinLocalSignIn/Ok")
end

--- The same, for a player whose progress is not in the cloud yet: waits for the first upload, and leaves the options
--- open.
function accounts.sign_in_and_upload(provider, name)
    accounts.sign_in(provider, name)
    wait_until(function()
        return not try_find("WinSaveLoadProgress")
    end, 120, "the sign-in and the first upload")
    settle()
    assert(find("WinOptions/SignOut"), "signed in, the options offer to sign out")
    assert(not try_find("WinOptions/SaveLoad"), "and no longer to sign in")
end

return accounts
