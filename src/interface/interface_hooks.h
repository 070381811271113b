// What the interface asks of parts of the game that sit above it (the
// application's exit routine and settings) or that plug in later (sound
// effects, network messages, advisor tips, map saving). The application
// fills the hooks at start-up; an empty hook is skipped, so the input
// handler also runs alone in tests.
#pragma once
#include <string>

struct InterfaceHooks {
  void (*quit)() = nullptr;          // the exit routine (Ctrl+X)
  void (*saveSettings)() = nullptr;  // the options panel was closed
  void (*saveMap)() = nullptr;       // Ctrl+S in the map maker
  // Sound effect at a world pixel; interface clicks pass kNoPosition.
  void (*playSound)(int sound, int x, int y) = nullptr;
  // A network client's command for the host; `direct` skips the outgoing
  // queue and goes straight over the session.
  void (*sendGameMessage)(int code, const std::string& body, bool direct) = nullptr;
  // Click on the advisor's portrait: a new tip for the game or map maker.
  void (*showAdvisorTip)(int mapMaker) = nullptr;
  void (*setMusicVolume)(float volume) = nullptr;
};

extern InterfaceHooks gInterfaceHooks;

inline constexpr int kNoPosition = -1;

// Sound numbers the interface plays.
enum InterfaceSound : int {
  kSoundPlaced = 22,  // a building or slab set down
  kSoundFootSelected = 300, kSoundFootAck = 301, kSoundVehicleSelected = 302, kSoundVehicleAck = 303,
  kSoundClick = 400, kSoundRefused = 401
};

void fInterfaceSound(int sound, int x = kNoPosition, int y = kNoPosition);
// A client's command to the host (nothing when no session is wired).
void fSendToHost(int code, const std::string& body, bool direct = false);
