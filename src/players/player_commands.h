// The rules of a player's own commands that both the local player's
// interface and the host, acting on a client's request, apply: the one
// place each rule is written, so a request from a peer meets exactly the
// checks the sidebar makes.
#pragma once
#include <functional>

struct yPlayer;
struct yUnit;

// A concrete slab on cell (cx, cy): offered, the mixer cooled down, bare
// rock inside the map and the placement test passed.
bool fMayLaySlab(const yPlayer& p, int cx, int cy);
// Lays it (the caller checked): the slab, the mixer's cool-down, the cell
// recorded for the clients.
void fLaySlab(yPlayer& p, int cx, int cy);
// A building of class `code` with its top-left cell at (cx, cy): under the
// unit cap, on offer in the yard's menu and passing the placement test.
bool fMayPlaceBuilding(const yPlayer& p, int code, int cx, int cy);
// The retreat flag on cell (cx, cy) for the player and all its ground
// units; refused (false) on a cell off the map or not explored.
bool fPlaceRetreatFlag(yPlayer& p, int cx, int cy);

// Control groups (0..9). Every ground unit of the player for which
// `member` holds joins group g; the others that were in it leave. Returns
// whether any joined.
bool fRegroup(yPlayer& p, int g, const std::function<bool(const yUnit&)>& member);
// The group becomes the player's current one with this formation; a group
// whose members move (largest speed at least 1) goes at that pace, and
// every grouped ground unit takes its group's pace.
void fSetGroupFormation(yPlayer& p, int g, int formation);
constexpr bool fValidGroup(int g) { return g >= 0 && g < 10; }

// Switches whose change does more than store the value.
void fSetAutorepair(yPlayer& p, int on);  // on: every building repairs
void fSetTakeoffs(yPlayer& p, int on);    // off: waiting pick-ups are dropped
void fSetOpenBays(yPlayer& p, int on);    // off: air strike targets are dropped

// Hiring a mercenary group for the destination (world pixels): it must be
// on offer at a trading post, paid in full and fit under the mercenaries'
// unit cap. The group enters at the map edge nearest its destination.
enum class HireResult { Hired, NotOffered, Unaffordable, AtUnitCap };
HireResult fHireMercenaries(yPlayer& p, int code, int x, int y);
