// The map cleaning and tiling passes: they remove unlikely shapes, trim and
// enrich spice fields, and choose each cell's tile frame from its
// neighbours. Used by the generator and when the map maker saves.
#pragma once
#include <initializer_list>
#include <utility>

// Runs pass `pass` `iterations` times over every map cell, x outer, y inner,
// rewriting cells in place so later cells see earlier changes.
//   Tiling: 2 dunes, 3 rock, 30 rock next to crag, 4 crag, 6 treacherous dunes.
//   Reshaping: 20 dunes, 60 treacherous dunes, 40 crag.
//   Spice: 5 trim spurs, 50 heavy spice in the middle of fields, 51 redraw amounts.
void fCleanMap(int pass, int iterations);

using CleanStep = std::pair<int, int>;  // (pass, iterations)
void fCleanMapSequence(std::initializer_list<CleanStep> steps);

// The sequences the map maker runs before saving and when the program quits.
void fCleanMapForSave();
void fCleanMapOnQuit();

// A normal and a heavy spice amount, richer in the Deep Desert.
int fNormalSpiceAmount();
int fHeavySpiceAmount();
