// The statistics a new yUnit receives from its class code. The creation
// routine calls these in this order:
//   fApplyClassStatistics; for a building, its footprint marks and then
//   DecayRate = fSlabDecayRate; for a ground unit, fApplyCategoryUpgrades
//   once it stands in its cell; last of all fApplyCycleStep.
// Values in the tables are per base tick; fApplyCycleStep converts them to
// simulation cycles, so it must run exactly once per record.
#pragma once
#include "units/unit_catalogue.h"

struct yUnit;

// The fixed values of unit.Index (buildings, ground units, Carryall and
// Ornithopter) on a fresh record, with the upgrades that act at creation:
// buildings 72 (windtrap power), 97, 98 and 71 (self-repair); aircraft 95, 96.
// A building starts as a construction site: currentstrength 100, Buildtimer
// = Buildtime. Draws one random number for a foot soldier (CellPos) and one
// for an aircraft (Facing), none otherwise. A code without a row is left
// untouched.
void fApplyClassStatistics(yUnit& unit, const UpgradeFlags& upgrades);

// Weapon and armour upgrades of ground units by category (86, 89..94), then
// currentstrength = strength. Buildings and aircraft are left alone.
void fApplyCategoryUpgrades(yUnit& unit, const UpgradeFlags& upgrades);

// Research `code` (70..99) bought while `unit` already exists: the same
// multipliers new units get at creation, plus the foot soldiers' secondary
// weapon, armour that also fills currentstrength, self-repair (71) and
// windtrap power (72). Codes that change no unit are ignored.
void fApplyResearch(yUnit& unit, int code);

// Converts speed, rotation, WeaponSpeed and ROF from base ticks to cycles
// of gCycleStep.
void fApplyCycleStep(yUnit& unit);

// A building's decay from the concrete under its footprint (top-left cell
// XCell / 16, YCell / 16): 200 on bare ground, less for each slab cell; 0
// for the buildings that never decay (yard, wall, trading post, palace) and
// for non-buildings.
int fSlabDecayRate(const yUnit& building);

// Buildings whose cell gets rWall = 1 so neighbouring walls join toward it.
bool fMarksWall(int code);
