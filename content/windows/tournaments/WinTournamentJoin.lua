-- The merge tournament's join window.
return require("windows.tournaments._join")("WinTournamentJoin", "orange")
