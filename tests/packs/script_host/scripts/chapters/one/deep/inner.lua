return dofile("place.lua")
