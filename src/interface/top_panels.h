// The two panels that slide down from the top bar (options and advisor)
// and the advisor's portrait.
#pragma once
#include "interface/frame_input.h"

// A click area of the panels, in screen pixels, edges included. The
// sidebar draws each one where it takes clicks, so none acts unseen.
struct PanelArea {
  int x0, y0, x1, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
// On the top bar while both panels are closed.
inline constexpr PanelArea kOptionsTab{108, 1, 178, 16};
inline constexpr PanelArea kInfoTab{21, 1, 91, 16};
// The open options panel and what it holds.
inline constexpr PanelArea kOptionsPanel{14, 0, 256, 63};
inline constexpr PanelArea kLeaveGameBox{38, 35, 44, 41};
inline constexpr PanelArea kSoundSlider{153, 7, 253, 21};
inline constexpr PanelArea kMusicSlider{153, 25, 253, 39};
inline constexpr PanelArea kVerboseBox{173, 41, 188, 58};
inline constexpr PanelArea kOptionsCloseButton{214, 41, 253, 58};
// The open advisor panel and its close button.
inline constexpr PanelArea kInfoPanel{0, 0, 355, 63};
inline constexpr PanelArea kInfoCloseButton{298, 36, 344, 54};
// In the sidebar, whatever the panels do.
PanelArea fAdvisorPortrait();

// A panel is drawn, and takes clicks, only from this slide state on.
bool fPanelShown(int state);
void fPanelClicks(FrameInput& in);
// One frame of the slide animation of both panels (the sidebar calls it
// when it draws them).
void fStepPanels();
