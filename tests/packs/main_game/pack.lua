-- All of the real game, but with small chains and levels, so that tests of the rules do not follow the balance.
return { include = { "" } }
