// The two panels that slide down from the top bar (options and advisor)
// and the advisor's portrait.
#pragma once
#include "interface/frame_input.h"

void fPanelClicks(FrameInput& in);
// One frame of the slide animation of both panels (the sidebar calls it
// when it draws them).
void fStepPanels();
