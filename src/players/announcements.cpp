// Announcements and sound effects: the callers are in place; the voices
// and sounds are played once audio lands.
#include "players/announcements.h"

void fAnnounce(int, int) {}
void fPlaySound(int, int, int) {}
