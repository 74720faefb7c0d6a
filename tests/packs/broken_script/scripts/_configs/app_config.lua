StartGold = 100
dofile("economy.lua")
