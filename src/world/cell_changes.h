// What the host tells its clients about the ground: changed cells, and the
// pre-spice masses made and blown. The buffers fill only while hosting;
// the session sends and empties them.
#pragma once
#include <string>

extern std::string gOutCells, gOutNewMasses, gOutBlownMasses;

// Records cell (x, y) as changed: its terrain, tile, spice, slab and built
// mark go to the clients as they are now.
void fSyncCell(int x, int y);
// A mass made or blown at world pixel (X, Y).
void fRecordNewMass(int X, int Y, int sprite, int ttl);
void fRecordBlownMass(int X, int Y);
