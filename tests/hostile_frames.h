// What a hostile peer of a network game sends: forged, truncated,
// oversized, out-of-range and out-of-turn frames of every type, built from
// what the peer has seen of the game. Each item is the bytes of one write:
// mostly whole frames, some frames that are not.
#pragma once
#include <map>
#include <string>
#include <vector>

// An item of no bytes: the sender lets the peer play a frame or two
// before it goes on.
inline const std::string kLetAFramePass;

struct SeenUnit {
  int owner = 0, code = 0;
};

// What a client has learnt from its host's messages.
struct SeenGame {
  int me = 0, mySlot = 0;            // own client ID and slot
  int otherClient = 0, otherSlot = 0;  // another client's
  std::map<int, SeenUnit> units;     // by ID, from the host's unit creations
};

// A client's frames that its host must not act on: commands for other
// sides, for other sides' units and buildings, with values out of range,
// cut short or repeated past any body's count, under a forged sender or
// addressee; the host's own messages; session commands only a host may
// give; unknown types; headers that do not read. None ends the link, and
// none may change the world, the sender's own side included.
std::vector<std::string> fHostileClientFrames(const SeenGame& game);

// A client's lobby frames (game message 1) that its host must refuse,
// before it has told its house: values out of range, cut short, the
// host's own sub-codes, a forged sender.
std::vector<std::string> fHostileLobbyFrames(const SeenGame& game);

// A chat line (63) as a client sends it, under whatever name and house it claims.
std::string fChatBody(int faction, const std::string& name, const std::string& text);

// What a hand-made host has given its one client.
struct GivenGame {
  int client = 2, clientSlot = 2;  // the client's ID and slot
  std::map<int, SeenUnit> units;   // made by fStartingCreations
};

// Message 4 bodies that make a few units and buildings of several sides
// near the middle of a 64-cell map, all within reach of the view.
std::vector<std::string> fStartingCreations(GivenGame& game);

// A host's lobby frames (game message 1 and the seed) that a client must
// refuse: slots that do not exist, values out of range, cut short.
std::vector<std::string> fHostileHostLobbyFrames();

// A host's frames that a client must survive, in the game: every message
// of the host's with values out of range, for players and units that do
// not exist, cut short and flooded with records; field changes at the
// edges of what they may hold; session commands with bad entries and
// forged senders; unknown types; headers that do not read. Some are
// valid and change the client's world, as a host may.
std::vector<std::string> fHostileHostFrames(const GivenGame& game);
