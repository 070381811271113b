// The lobby's messages (game message 1): the host tells its clients the
// game's options and slots; a client tells the host its house and colour.
// The lobby screens and the command line's --host / --join launch share
// them. Bodies are the packed sub-code and its fields; every field read
// from a peer is checked before it changes anything.
#pragma once
#include <string>

struct yPlayer;

enum LobbySubCode : int {
  kLobbyYourSlot = 1,  // host -> one client: the slot it plays
  kLobbyColour = 5,    // host -> clients: a slot's colour
  kLobbyCredits = 6, kLobbyUnitCap = 7, kLobbyCountdown = 8, kLobbyTechLevel = 9,
  kLobbySlot = 12,     // host -> clients: a slot's name, house and difficulty
  kLobbyMapSize = 14,  // the map size label
  kLobbyVictory = 15, kLobbyStartUnits = 16, kLobbyDeepDesert = 17, kLobbyMapFile = 18,
  kLobbyClientHouseColour = 501, kLobbyClientColour = 505, kLobbyClientHouse = 507,
  kLobbyRefusal = 900, kLobbyAdmitted = 901,
  kLobbyChat = 999
};

// Game messages of the launch that are not in the game's own table.
inline constexpr int kLobbyMessage = 1;
inline constexpr int kSeedMessage = 102;  // the host's random seed as decimal text

inline constexpr const char* kGameFullReason = "Sorry, this game is full";
inline constexpr const char* kGoAhead = "Go Ahead";

// The body of a host's message: the current option, or `slot`'s fields
// (kLobbyYourSlot, kLobbyColour, kLobbySlot). The map size goes with its
// label: fMapSizeBody.
std::string fLobbyBody(int subCode, const yPlayer* slot = nullptr);
std::string fMapSizeBody(const std::string& label);
// A client's own: its house (507), its colour (505), both at once (501).
std::string fClientHouseBody(int faction);
std::string fClientColourBody(int red, int green, int blue);
std::string fClientHouseColourBody(int faction, int red, int green, int blue);

// Host: gives a newly joined client the first free slot (no house, not a
// person's); null when every slot is taken.
yPlayer* fGiveSlot(int clientID, const std::string& name);
// Host: the slot of a client that left plays on as a computer side in a
// game, or returns to an empty computer slot in the lobby.
void fFreeSlot(int clientID, bool inGame);
// Host: applies a client's 501, 505 or 507 to the sender's own slot.
// Returns the slots to announce again (the sender's), or null when the
// body was refused.
yPlayer* fHostApplyLobby(int senderClientID, const std::string& body);

// What a client learns from the host's lobby messages.
struct ClientLobbyNews {
  int subCode = 0;
  std::string text;  // the refusal's reason
};
// Client: applies one of the host's lobby messages; false (and nothing
// changed) when it does not decode or names no slot.
bool fClientApplyLobby(const std::string& body, ClientLobbyNews& news);

// The map size a size label names (32, 64, 96 or 128), 0 for any other text.
int fMapSizeFromLabel(const std::string& label);
// The seed message's body: decimal digits only, within 64 bits.
bool fParseSeed(const std::string& body, unsigned long long& seed);
