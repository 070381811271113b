// The end of a game: every side's outcome once a winner is found, and, on
// the host of a network game, the word to the peers and the server list.
#pragma once
#include <string>
#include <string_view>

struct yPlayer;

// The winner, and in a conquest every still-standing side of its house,
// get Lost = 2, everyone else 1; the local player hears which. The host of a
// network game reports the result to the server list and tells its peers.
void fVictory(int winnerID);
// The side that won (the first in list order when a house won together),
// or none while the game goes on.
const yPlayer* fWinner();

// The server list's result record of the game as this machine holds it:
// sides 1..6 in list order (the mercenaries are left out) with their names,
// kills, losses, houses and outcomes, then the map and its size. Every name
// is percent-encoded.
std::string fResultReportPath(std::string_view serverName);
