// Drawing units, buildings and aircraft on the map view, right after the
// owner's pass updated them: body and owner-colour layers, turrets,
// construction sites, health flashing, smoke, flags, wall joins, shadows,
// and the waypoint lines of selected units.
#pragma once
#include "units/unit.h"

// The player's health display, flipped by Tab: unselected own units are lit
// in their health colours.
extern int gShowHealth;

// Finds every picture the drawing uses; call once the pictures are loaded.
void fBindUnitPictures();

// Health colour of a strength ratio (clamped to 0..1).
Rgb fHealthColour(float ratio);

// Whether a selected record shows its health colour this cycle: it
// flashes, faster the more it is damaged.
bool fSelectionLit(const yUnit& unit);

// Sets Visible from the record's state (the owner's pass, every cycle).
void fUpdateVisibility(yUnit& unit);
// Whether the local player gets to see the record drawn this cycle.
bool fShouldDraw(const yUnit& unit);
// Draws a building, ground unit or aircraft of CurrentPlayer (its owner) as
// the local player sees it, when any of its pictures (body, shadow, smoke,
// flags, a hidden unit's oval) can reach into the map view; nothing while
// the screen draws nothing.
void fDrawInView(yUnit& unit);

void fDrawUnitImage(int code, float alpha, float x, float y, int frame, int red, int green, int blue, int extra,
                    float turret, int powered);
void fDrawBuildingImage(int code, float alpha, float x, float y, int red, int green, int blue, int powered,
                        int active, int turret, int repairFrame);
void fDrawWallJoins(int cx, int cy, float x, float y);
// A production order's build marker where its block is revealed: the
// item's picture faded at world pixel (x, y), with a bar filled to
// `progress` (0..1).
void fDrawOrderMarker(int code, float x, float y, float progress, const Rgb& colour);
// Whether the local view has revealed the 512-pixel block of world pixel (x, y).
bool fRevealedAt(float x, float y);
// The starport frigate over world pixel (x, y), scaled and faded as it lands.
void fDrawFrigate(float x, float y, float scale, float alpha);
