// What the pieces of the status display share: the pictures they draw
// (found once the pictures are loaded), the text style and the parts each
// file draws.
#pragma once
#include <string_view>

#include "platform/graphics.h"
#include "units/codes.h"

struct yPlayer;

struct SidebarPictures {
  const Image *barLeft = nullptr, *barCentre = nullptr, *barRight = nullptr, *barLeftTrim = nullptr,
              *barRightTrim = nullptr;
  const Image *sidebar = nullptr, *sidebarTrim = nullptr, *sideTile = nullptr, *tipBox = nullptr;
  const Image *emblems = nullptr, *buildPictures = nullptr, *researchPictures = nullptr;
  const Image *allies[kAllianceCount] = {};
  const Image *healthBar = nullptr, *switchBox = nullptr, *retreatStates = nullptr, *formation = nullptr;
  const Image *retreatFlag = nullptr, *demolish = nullptr, *wormSign = nullptr, *idleHarvesters = nullptr;
  const Image *cancelButton = nullptr, *repairButton = nullptr;
  const Image *researchButton = nullptr, *allyButton = nullptr, *flyerButton = nullptr;
  const Image *textBuildIt = nullptr, *textPlaceIt = nullptr;
  const Image *optionsPanel = nullptr, *advisorPanel = nullptr;
};
const SidebarPictures& fSidebarPictures();

// Sidebar text: light on the dark panels, drawn narrower than the font.
// Text in the sidebar ends this far from the right edge of the screen: the
// wells' light right lip stands 5 pixels in, and a line that ran up to it
// would read as running into it, the more so as the pages start far inside
// the wells' left edge. Longer lines are squeezed to end here.
inline constexpr int kSidebarTextMargin = 11;
// Text from x in the room up to `end` (exclusive), squeezed further when it
// would not fit; returns where it ends.
int fPanelText(std::string_view text, int x, int y, int end);
// The same in the room its place gives: to the wells' text edge in the
// sidebar, to the screen's edge above it and elsewhere.
int fPanelText(std::string_view text, int x, int y);
// A value that ends at the sidebar's text edge and starts no further left
// than `from` (just after its label), squeezed to that room if need be.
void fPanelValue(std::string_view text, int from, int y);
// A small filled rectangle in a colour (the screen is left white and masked).
void fPanelRect(Screen& s, float x, float y, float w, float h, int r, int g, int b, float alpha = 1);

// The picture of a menu item (build, research, alliance), centred at (x, y).
void fDrawItemPicture(Screen& s, int code, float x, float y);

void fDrawTopBar(Screen& s, const yPlayer& p);
// Panel of the selected building or group, the build menu and the
// statistics block, by what is selected.
void fDrawSelectionPanel(Screen& s, yPlayer& p);
struct yUnit;
void fDrawBuildingPanel(Screen& s, yPlayer& p, const yUnit& u);
// The building being placed, over the map view under the pointer.
void fDrawPlacementPreview(Screen& s, const yPlayer& p);
