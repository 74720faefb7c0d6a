-- Settings that the game reads by name. It is loaded before application.lua, into a state of its own.
dofile("economy.lua")

-- How many objects a hint marks in a hidden-object location.
multihint_objects_count = 3
