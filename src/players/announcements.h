// What the local player hears: announcements of game events spoken in the
// house's voice (or written to the message log while sound is off), sound
// effects placed on the map, and the music (players/music.h).
#pragma once
#include <string>

#include "world/object_list.h"

// One clip waiting for the voice channel.
struct yVoice : Counted {
  int ID = 0;  // clip number in the house's voice table
  ListLink linkAll;
};
extern TList<yVoice> VoiceList;

// The event numbers callers pass.
enum Announcement : int {
  kAnnounceVoicePump = 1,  // once a frame: the next clip when the voice channel is free
  kAnnounceWormsign = 2, kAnnounceBuildingComplete = 3, kAnnounceHarvesterDeployed = 4,
  kAnnounceUnitDeployed = 5, kAnnounceHarvesterLost = 6, kAnnounceUnitLost = 7, kAnnounceFlyerLaunched = 8,
  kAnnounceBuildingLost = 9, kAnnounceRadarOn = 10, kAnnounceRadarOff = 11, kAnnounceFrigate = 12,
  kAnnounceSpiceBlow = 13, kAnnounceMercenaries = 14, kAnnounceVehicleRepaired = 15,
  kAnnounceSaboteurDeployed = 16, kAnnounceSaboteurLost = 17, kAnnounceDefeat = 18, kAnnounceVictory = 19,
  kAnnounceMissile = 20, kAnnounceSpiceField = 21, kAnnounceBaseAttacked = 22, kAnnounceEnemyWave = 23,
  kAnnounceIdleHarvester = 24, kAnnounceWormApproaching = 25, kAnnounceWormGone = 26,
};

// event: an Announcement; house: the faction named by the phrases that name
// one (the voice pump takes the speaking house's).
void fAnnounce(int event, int house);
// The announcement of a new unit of this class for its owner, and of one
// lost (a building, a harvester, a saboteur or any other unit).
int fDeployedAnnouncement(int code);
int fLostAnnouncement(int code);
// Forgets the unit-message cool-downs and the queued clips (a new game).
void fResetAnnouncements();
// The text an event writes when sound is off ("" for none).
std::string fAnnouncementText(int event);

// Sound effect `id` heard from world pixel (x, y); (0, 0) is not placed.
void fPlaySound(int id, int x, int y);
// Forgets when each weapon sound last played.
void fResetSoundThrottle();
