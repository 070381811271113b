// Control groups 0..9 of the local player: Ctrl+digit assigns the selected
// ground units, the digit alone recalls them (or centres the view on a
// group already recalled); the sidebar's formation and retreat buttons.
#pragma once
#include "interface/frame_input.h"

void fAssignGroup(int group);
void fRecallGroup(int group);
// The group-formation and retreat-level buttons of the sidebar.
void fGroupButtons(FrameInput& in);
