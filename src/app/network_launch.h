// A network game set up from the command line, without the lobby's
// screens: --host waits for its clients, gives each a slot, sends the
// options, the slots and the seed, makes the map and starts; --join joins,
// takes its slot and the options, makes the same map and starts on the
// host's signal. Both speak the lobby's messages.
#pragma once

// 0 launched (gGameState 2); otherwise the game cannot start and the
// reason has been printed.
int fHostAtOnce(void (*quit)());
int fJoinAtOnce(void (*quit)());
