std = "lua53"
max_line_length = 120
exclude_files = { "build", "tools/setup/node_modules" }

-- What the script host gives every state.
stds.host = {
    read_globals = {
        this = { read_only = false, other_fields = true },
        "import", "printw", "printe", "reloadfile", "StringFormat", "RegisterLuaDelegateType",
        "timer_start", "timer_stop", "timer_reset", "timer_elapsed", "timer_remove", "is_alive", "is_a",
        "ENGINE_EDITOR", "DEV_BUILD", "TEST_BUILD", "USE_CHEATS", "WINDOWS", "OSX", "IOS", "ANDROID", "GOOGLE", "AMAZON",
    },
}

stds.playtest = {
    read_globals = {
        "find", "try_find", "tap", "drag", "key", "type_text", "press", "move", "release", "wait", "wait_frames", "wait_until",
        "skip_time", "screenshot", "pause", "resume", "soft_restart", "expect_error", "allow_error", "answer_alert",
        "arrange_cell",
        "screen_point", "draw", "draw_statistics", "hardware_seconds", "memory_in_use", "textures_in_use",
        "resident_by_mapping", "stall", "pending_alert", "log_count", "log_lines", "after_each_frame", "args",
        "thread_seconds", "frame_allocations", "count_writes", "writes_counted",
        "services_base", "services_switch", "services_clear", "services_move_clock", "services_journal",
        "services_store", "services_errors", "services_sign", "services_time", "services_published", "network",
        "real_time", "open_link",
    },
}

-- The engine reads hooks and settings as globals, so a script may define them at its top level. Reading a global
-- that nothing defines, or setting one inside a function, is still an error.
local script = { std = "+host", allow_defined_top = true, ignore = { "131" } }
files["content/scripts"] = script
files["tests/packs"] = script
files["tests/play"] = { std = "+host+playtest" }
files["tests/kills"] = { std = "+host+playtest" }
files["tools/bench"] = { std = "+host+playtest" }
-- The yardstick runs in the 2D framework, whose callbacks it sets on the framework's own table.
files["tools/bench/yardstick"] = { std = "luajit", globals = { "love" } }
files["tools/screenshots"] = { std = "+host+playtest" }
