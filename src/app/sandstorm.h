// Sandstorms: now and then one sweeps the map for six seconds, tints the
// screen the colour of sand and, at its height, wipes what the local side
// has explored; its finished buildings and ground units see again at once.
#pragma once

// The 1-in-N chance per idle frame that a storm starts (the host's draw).
int fSandstormOdds();
// One frame of the storm (every machine; only the simulating one starts storms).
void fSandstorm();
