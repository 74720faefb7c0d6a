-- Settings that the game reads by name. It is loaded before application.lua, into a state of its own.
dofile("economy.lua")

-- How many objects a hint marks in a hidden-object location.
multihint_objects_count = 3

-- The one-byte mask of encoded links ("c_") and the seed of their check value, shared with whoever makes the links
-- (docs/content.md). The settings "DeeplinkMask" and "DeeplinkCheckSeed", when set, take their place.
deeplink_mask = 61
deeplink_check_seed = 1330795084
