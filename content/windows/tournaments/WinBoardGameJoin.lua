-- The dice board game's join window.
return require("windows.tournaments._join")("WinBoardGameJoin", "blue")
