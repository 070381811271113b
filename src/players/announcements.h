// Spoken or written announcements of game events in a house's voice, and
// sound effects placed on the map.
#pragma once

// event: the announcement number (2 wormsign, 25 wormsign approaching,
// 26 wormsign deactivated, ...); house: the faction whose voice speaks.
void fAnnounce(int event, int house);
// Sound effect `id` heard from world pixel (x, y).
void fPlaySound(int id, int x, int y);
