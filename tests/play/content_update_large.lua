-- services
-- published
-- Over mobile data, an update of more than 10 MiB names its size and waits for the player before it downloads.
local shots = args[1]
local PREFIX = "/com.orvel.merge/prod/google/"
local LARGE_BYTES = 40 * 1024 * 1024

local function read(path)
    local file = assert(io.open(path, "rb"), path)
    local text = file:read("a")
    file:close()
    return text
end

-- The published catalogue with a large pack more, as a player on the carrier's network would be offered it.
local tree = services_published() .. PREFIX
local version = read(tree .. "1.1.0.version"):match("^%s*(.-)%s*$")
local catalogue = read(tree .. version .. "/__info.json")
local group = assert(catalogue:match('"FilesInfo"%s*:%s*%[.-"g"%s*:%s*(%d+)'), "a pack's group")
local large = ('{"n":"large_sample.zip","s":%d,"m":"%s","v":4,"g":%s,"c":[],"d":[]},'):format(
    LARGE_BYTES, string.rep("0123456789abcdef", 2), group)
local made = services_store() .. "/../large_catalogue.json"
local file = assert(io.open(made, "wb"))
file:write((catalogue:gsub('("FilesInfo"%s*:%s*%[)', "%1" .. large, 1)))
file:close()
services_switch("catalogue,count=10,file=" .. made .. ",path=" .. PREFIX .. version .. "/")
network("carrier")

--- The warning's words after the size, in the language that the game shows.
local function mobile_data()
    return import("LocaleManager").Instance:GetString("preload", "UPDATE_LARGE_DATA_TEXT"):match("{0}(.*)$")
end
local warning = wait_until(function()
    if try_find("WinConsent") then
        tap("WinConsent/Ok")
    end
    local dialog = try_find("Win1BtnDlg") or try_find("Win2BtnDlg")
    return dialog and dialog:GetComponentInChildren("Text").text:find(mobile_data(), 1, true) and dialog
end, 600, "the large-download warning")
wait(1)
if shots then
    screenshot(shots .. "/large_download_warning.png")
end
local text = warning:GetComponentInChildren("Text").text
local mebibytes = tonumber(text:match("(%d+)"))
assert(mebibytes and mebibytes >= LARGE_BYTES // (1024 * 1024), text)
for _, request in ipairs(services_journal()) do
    assert(not request.target:find("/res/"), "fetched before the player agreed: " .. request.target)
end
