// The end of a game: every side's outcome once a winner is found.
#pragma once

// The winner gets Lost = 2, everyone else 1; the local player hears which.
void fVictory(int winnerID);
