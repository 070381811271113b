// The computer opponent's two halves, which yPlayer::AI runs every cycle
// for a side with Human 0 on the machine that simulates: wave attacks of
// its ground forces, and the choice and placing of its next building.
#pragma once

struct yPlayer;

// Cycles between chances of a wave: 150, halved once the side has reached
// the unit cap, as its forces then have nowhere to grow.
int fWavePeriod(const yPlayer& p);
// Now and then sends the ground forces at home, as one formation, at a
// random enemy building.
void fWaveAttack(yPlayer& p);
// On its construction yards' rhythm, picks the building the base lacks
// most and puts it up at once on the nearest free site, or orders a new
// construction vehicle when the base has outgrown its yards.
void fBuildBase(yPlayer& p);
