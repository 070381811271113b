// The building placement test: whether a building or a concrete slab may
// stand with its top-left cell at (cx, cy). Shared by placing by hand, the
// host's answer to a client's request and the computer's site search.
#pragma once

struct yPlayer;

// footprint: as fFootprint gives it (1, 4, 6, 9; -1 a concrete slab).
// siteOnly: 1 for the computer's site search, which skips the rule that a
// site lies close to one of the player's finished buildings.
// Returns 1 when the footprint may be placed, 0 when not.
int fCanPlace(const yPlayer& player, int footprint, int cx, int cy, int siteOnly);
