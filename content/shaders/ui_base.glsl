//! name Orvel/UI/UI Base
#include "effects.inc"
