// Emptying the world between games.
#pragma once

// Clears every per-cell occupancy, list and counter so the next game starts
// from an empty world at cycle 0. Units go quietly: no announcements,
// replacement orders or refunds.
void fClearWorld();
