// Making the map of a game: a random map from the current state of the
// random generator (the host sends its seed so clients make the same map),
// then the common tail that sets path codes and renders the terrain.
#pragma once
#include <string>

extern std::string gMapName;

// load = 0: generate a new map; load = 1: load a map file. Returns 1 when a
// map file was loaded, else 0.
int fMapGen(int load);
// Only the generation steps (no drawing): terrain, tiles, cell numbers and
// spice, exactly in the order every machine draws its random numbers.
void fGenerateTerrain();
// Movement codes of every cell for path finding, from the terrain.
void fSetPathCosts();
// A map of plain sand of the given size, as the map maker starts from:
// terrain, tiles, cell positions and numbers, path codes; no spice.
void fMakeFlatMap(int size);
