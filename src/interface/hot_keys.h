// Hot keys of a game: build-menu keys F1..F10, view jumps (Home, Space),
// the idle harvester (W), the statistics (Tab) and battle-log (F12)
// toggles, Ctrl commands (X leave, S save map, D self-destruct) and the
// digit keys of the control groups.
#pragma once
#include "interface/frame_input.h"

void fHotKeys(const FrameInput& in);
