//! name Orvel/Sprites/Sprites Base
#include "effects.inc"
