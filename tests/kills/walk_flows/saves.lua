-- The walk's flows of the save and the settings at a start: a new player's first answers and first start, a damaged
-- save set aside, a new one cut short, an old one brought up to date, and a chapter's data cleared.
local AudioGroupManager = import("OrvelEngine.Audio.AudioGroupManager")
local DataAccess = import("OrvelEngine.DataAccess")
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")
local GameConsent = import("Game.GameConsent")
local GameOptions = import("Game.GameOptions")
local Settings = import("Platform.Settings")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, start_on_main, start_checked = kit.name, kit.file, kit.start_on_main, kit.start_checked
local start_checked_on_main, balances = kit.start_checked_on_main, kit.balances

local flows = {}

-- A new player's first answers: the consent, with the advertising id allowed, and then the music switched off in the
-- options. Each is one write of the settings, so a start after any end finds each answer whole or not at all, in the
-- order given, with the player's id kept and the music heard as the options say.

local function player_id()
    return Settings.GetString("PlayerIdHolder.Id", "")
end

--- Whether start-up asks for the consent; returns at the question, or once the first scene is shown without it.
local function consent_asked()
    wait_until(function() return try_find("WinConsent") or game.scene() ~= "" end, 30, "the consent or a scene")
    return try_find("WinConsent") ~= nil
end

flows.first_answers = {
    prepare = function()
        assert(consent_asked(), "a new player is asked for the consent")
        assert(player_id() ~= "", "the player's id is made at the first start")
        return player_id()
    end,
    play = function()
        count_writes()
        assert(consent_asked(), "the consent is asked until it is answered")
        wait(1)
        tap("WinConsent/AdsId")
        wait(0.3)
        tap("WinConsent/Ok")
        start_on_main()
        tap("Hud/Options")
        wait(1)
        tap("WinOptions/Music")
        wait(0.3)
        tap("WinOptions/CloseButton")
        wait(1)
    end,
    check = function(id)
        local asked = consent_asked()
        if asked then
            tap("WinConsent/Ok")
        else
            assert(GameConsent.IsPrivacyShown and GameConsent.IsAdsIdAgree, "the consent is kept as it was given")
        end
        start_on_main()
        assert(player_id() == id, ("the player's id %s became %s"):format(id, player_id()))
        local options = GameOptions.Instance
        assert(options.MusicEnabled or not asked, "the music's switch was kept ahead of the consent")
        assert(options.SoundsEnabled, "the sounds were switched off")
        local heard = AudioGroupManager.Instance.Music.Volume
        assert(options.MusicEnabled == (heard > 0.5), ("the music is heard at %s"):format(heard))
        print(name .. ": the answers are kept whole, in their order, under the same id")
    end,
}

--- A new player's first start, from a folder that holds nothing of the game to the first scene: the save made, the
--- player's id drawn and the consent answered. Whatever step ended it, the next start reaches a playable scene on a
--- sound save, under the id that the settings on the disk held, and asks for the consent only while none is kept there.
flows.first_start = {
    prepare = function()
        -- No frame has run: nothing of the game has been begun.
        return ""
    end,
    play = function()
        count_writes()
        assert(consent_asked(), "a new player is asked for the consent")
        game.start()
        wait(2)
    end,
    check = function()
        local kept_id, answered = player_id(), Settings.GetInt("PrivacyShown") == 1
        assert(consent_asked() ~= answered, answered and "the consent was asked again" or "the consent was not asked")
        game.start()
        saves.expect_intact("")
        assert(player_id() ~= "" and (kept_id == "" or player_id() == kept_id),
            ("the player's id %s became %s"):format(kept_id, player_id()))
        assert(not GameConsent.IsAdsIdAgree, "the advertising id was given without the player's turning it on")
        print(("%s: started whole, %s"):format(name, answered and "the consent kept" or "the consent asked again"))
    end,
}

--- A save that fails the check at start-up is set aside, with its log, under one dated name. Whatever the end among
--- the renames, the next start finds the save and its log together under one name, as they were, and until they are,
--- it says so again rather than begin a new game.
local function data_folder()
    return io.open("/proc/self/cmdline", "rb"):read("a"):match("%-%-data%-dir%z([^%z]+)")
end

local function bytes_of(path)
    local input = io.open(path, "rb")
    if not input then
        return nil
    end
    local bytes = input:read("a")
    input:close()
    return bytes
end

flows.damaged_save_aside = {
    prepare = function()
        start_on_main()
        local requester = DataRequesterLocal.Instance
        assert(requester:ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)"), "the log could not be emptied")
        local save = saves.query("SELECT file FROM pragma_database_list WHERE name = 'main'")
        local page = saves.query("SELECT rootpage FROM sqlite_schema WHERE name = 'querys'")
        local size = saves.query("PRAGMA page_size")
        -- The queries' page is damaged on the disk, while the game still holds it whole in memory.
        local out = assert(io.open(save, "r+b"))
        out:seek("set", (page - 1) * size)
        out:write(string.rep("\90\165", size // 2))
        out:close()
        -- Something in the log too, which must stay with its file.
        DataAccess.Instance:GlobalValueSet("set_aside_mark", 1)
        return ""
    end,
    play = function()
        local save = data_folder() .. "/data.db"
        local database, log = bytes_of(save), bytes_of(save .. "-wal")
        assert(database and log and #log > 32, "the prepared save has no log to keep")
        saves.signal(file .. ".db", database)
        saves.signal(file .. ".db-wal", log)
        expect_error("can't be used")
        count_writes()
        wait_until(pending_alert, 30, "the alert")
    end,
    check = function()
        allow_error("can't be used")
        -- The next start comes later, so a name dated by it is not the name of the end before.
        skip_time(60)
        local folder = data_folder()
        wait_until(function() return pending_alert() or game.scene() ~= "" end, 30, "the start")
        local alert = pending_alert()
        local kept, names = {}, {}
        local listing = io.popen("ls -A '" .. folder .. "'")
        for entry in listing:lines() do
            local base = entry:match("^(data%-[%d%-]+%.db)")
            if base and not kept[base] then
                kept[base] = true
                names[#names + 1] = base
            end
            assert(not (alert and entry:match("^data%.db")), "left where the save was: " .. entry)
        end
        listing:close()
        assert(#names == 1, "the save is kept under " .. #names .. " names: " .. table.concat(names, " "))
        local base = folder .. "/" .. names[1]
        assert(bytes_of(base) == saves.read(file .. ".db"), "the kept save is not the one that failed")
        assert(bytes_of(base .. "-wal") == saves.read(file .. ".db-wal"), "the kept log is not the save's own")
        assert(not alert or alert:find(base, 1, true), "the alert does not say where the save is: " .. tostring(alert))
        print(("%s: the save and its log kept together as %s%s"):format(name, names[1],
            alert and ", and the player told" or ""))
    end,
}

--- The first start of a new game, which makes the save: an end inside its first switch to the log leaves a journal
--- beside it, which the next start sets aside with the save rather than stop at it at every start to come.
flows.new_save = {
    prepare = function()
        return ""
    end,
    play = function()
        count_writes()
        start_on_main()
    end,
    check = function()
        allow_error("can't be used")
        local folder = data_folder()
        local started, failure = pcall(start_checked)
        local alert = pending_alert()
        if not alert then
            assert(started, failure)
            print(name .. ": the next start plays")
            return
        end
        local kept = alert:match("(" .. folder:gsub("%p", "%%%0") .. "/data%-[%d%-]+%.db)")
        assert(kept and bytes_of(kept), "the alert names no save set aside: " .. alert)
        assert(not bytes_of(folder .. "/data.db") and not bytes_of(folder .. "/data.db-journal"),
            "the save or its journal is left where it was")
        print(name .. ": set aside with its journal, and the player told")
    end,
}

-- The first start of a newer version on a save of an older one: the copy of the save for the logs, then the scripts
-- of the schema that the save has not run, the engine's and the game's, then the new version recorded. Whatever the
-- end, the next start finds the save whole with the player's progress, and leaves it at the newest schema, with each
-- script's tables in place, and at the running version.

local function update_state()
    return saves.query([[
        SELECT (SELECT GROUP_CONCAT(key || '=' || value, ' ') FROM (SELECT key, value FROM schema ORDER BY key)) ||
            ' ' || (SELECT value FROM g_values WHERE name = 'app_version') AS state]])
end

--- The tables that the last scripts of each profile make, which the old save loses with its versions.
local NEWEST_TABLES = "('paid_orders', 'paid_links')"

flows.old_save_update = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", wallet.get("Gold") + 123)
        local newest = update_state()
        -- A save of the version before, which had neither table yet.
        assert(DataRequesterLocal.Instance:ExecuteQuery([[
            BEGIN;
            DROP TABLE paid_orders;
            DROP TABLE paid_links;
            UPDATE schema SET value = '7' WHERE key = 'engine_version';
            UPDATE schema SET value = '20' WHERE key = 'game_version';
            UPDATE g_values SET value = '1.0.2' WHERE name = 'app_version';
            COMMIT;]]), "the save could not be made old")
        return ("%s|%s"):format(balances(), newest)
    end,
    play = function()
        count_writes()
        start_on_main()
        wait(1)
    end,
    check = function(before)
        local balances_before, newest = before:match("^(.-)|(.*)$")
        start_checked_on_main()
        assert(balances() == balances_before, ("the balances %s became %s"):format(balances_before, balances()))
        assert(update_state() == newest, ("the save is at %s, not %s"):format(update_state(), newest))
        local tables = saves.query("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
            .. NEWEST_TABLES)
        assert(tables == 2, ("%d of the newest tables are in the save"):format(tables))
        print(name .. ": the save brought up to date whole, with its progress")
    end,
}

--- A chapter's data cleared: the values of its scenes and its own, such as its entry count, go in one commit, so the
--- next start finds both as they were or both gone.
local CHAPTER = "garden"

local function chapter_state()
    local scenes = "SELECT COUNT(*) FROM scene_values WHERE save_id IN (SELECT id FROM save_ids WHERE chapter = '%s')"
    local own = "SELECT COUNT(*) FROM chapter_values WHERE chapter = '%s'"
    return ("scenes=%d chapter=%d"):format(saves.query(scenes:format(CHAPTER)), saves.query(own:format(CHAPTER)))
end

flows.chapter_clear = {
    prepare = function()
        start_on_main()
        DataAccess.Instance:ChapterValueSet(CHAPTER, "entryCount", 3)
        DataAccess.Instance:SceneValueSet(CHAPTER, "shed", "item_found", 1)
        local state = chapter_state()
        assert(not state:find("=0"), "the chapter holds nothing to clear: " .. state)
        return state
    end,
    play = function()
        start_on_main()
        count_writes()
        game.service("OrvelEngine.Chapters.IChaptersManager"):ClearChapterData(CHAPTER)
        wait(1)
    end,
    check = function(before)
        start_checked()
        local now = chapter_state()
        assert(now == before or now == "scenes=0 chapter=0",
            ("the chapter is half cleared: %s, from %s"):format(now, before))
        print(("%s: %s"):format(name, now == before and "kept whole" or "cleared whole"))
    end,
}

return flows
