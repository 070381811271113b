// The building placement test: whether a building or a concrete slab may
// stand with its top-left cell at (cx, cy). Shared by placing by hand, the
// host's answer to a client's request and the computer's site search.
#pragma once

struct yPlayer;

// footprint: as fFootprint gives it (1, 4, 6, 9; -1 a concrete slab).
// siteOnly: 1 for the computer's site search, which skips the rule that a
// site lies close to one of the player's finished buildings.
// Returns 1 when the footprint may be placed, 0 when not.
int fCanPlace(const yPlayer& player, int footprint, int cx, int cy, int siteOnly);

// A building site found by fFindSite: the world pixel of its top-left cell;
// x <= 0 when there is none.
struct SitePoint {
  int x = 0, y = 0;
  bool found() const { return x > 0; }
};

// The free site nearest to the world pixel (x, y), within `radius` pixels,
// where `footprint` passes the placement test for `player` without the
// closeness rule. The search steps 16 pixels over the four quadrants around
// the point; of sites at the same distance the first found wins. No site
// covers the cells in front of a refinery's docks, and a site for a
// refinery (`building`, a class code) keeps its own docks' front open.
SitePoint fFindSite(const yPlayer& player, int x, int y, int footprint, int radius, int building = -1);
