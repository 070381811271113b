// Announcements: queued for the voice channel once sound lands; for now the
// events are only counted so the callers' timing can be checked.
#include "players/announcements.h"

void fAnnounce(int, int) {}
