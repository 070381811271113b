// Reads what --dump-units prints, for the tests that play the real
// executable: the camera, each side, the open menu's icons, each production
// order and each unit.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct DumpedSide {
  int id = 0, credits = 0, powerMade = 0, powerDrain = 0, orders = 0, house = 0, red = 0, green = 0, blue = 0;
  int human = 0;  // 1 plays here, 0 the computer, -1 a person at another machine
};
struct DumpedIcon {
  int code = 0, x = 0, y = 0;
};
struct DumpedOrder {
  int owner = 0, code = 0, x = 0, y = 0;  // destination in world pixels
  int stepsLeft = 0;
};
struct DumpedUnit {
  int id = 0, owner = 0, code = 0;
  float x = 0, y = 0;
  int cellX = 0, cellY = 0, selected = 0, order = 0, buildTimer = 0, strength = 0;
};

struct UnitDump {
  float cameraX = 0, cameraY = 0, zoom = 1, originX = 0, originY = 0;
  std::vector<DumpedSide> sides;
  std::vector<DumpedIcon> icons;
  std::vector<DumpedOrder> orders;
  std::vector<DumpedUnit> units;
  unsigned long long cells = 0;  // the ground's fingerprint

  // The local player's side (the first line).
  const DumpedSide& me() const { return sides.at(0); }
  std::optional<DumpedIcon> icon(int code) const;
  std::vector<DumpedOrder> ordersOf(int owner) const;
  // The units of a side, of one class or all (code -1).
  std::vector<DumpedUnit> unitsOf(int owner, int code = -1) const;
  // Where a unit appears on the screen, as the game's hit test puts it.
  int screenX(const DumpedUnit& u) const { return static_cast<int>(u.x * zoom - zoom * cameraX + originX); }
  int screenY(const DumpedUnit& u) const { return static_cast<int>(u.y * zoom - zoom * cameraY + originY); }
  // The screen point whose pointer cell is (cx, cy) at zoom 1.
  int cellScreenX(int cx) const { return static_cast<int>(16.0f * cx - cameraX + originX); }
  int cellScreenY(int cy) const { return static_cast<int>(16.0f * cy - cameraY + originY); }
};

// Lines that are not part of the dump are skipped.
UnitDump fReadUnitDump(const std::string& output);
