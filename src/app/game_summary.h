// The table printed when a game run with --cycles ends: one row per side
// that took part, then the winner, if the game found one.
#pragma once
#include <cstdio>

//    ID  house     credits  built   lost  buildings  destroyed  outcome
//     2  Valorne      1520     34     12          9         20  alive
//   ...
//   orkwm: winner: side 2 (Valorne) at cycle 31234      (or "orkwm: no winner")
// Rows start with a space, so readers of the --dump-units lines never take
// them for their own.
void fPrintSideTable(std::FILE* out);
