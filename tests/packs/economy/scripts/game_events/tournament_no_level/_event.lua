-- A merge tournament whose lowest scoring level is not a whole number.
TournamentMinItemLevelToScore = "three"
TournamentStartPointsLimit = 500
