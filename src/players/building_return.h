// Handing a building back: abandoning a construction site or demolishing a
// building returns part of what was built into it, once, and marks the
// record for removal. Used by the sidebar and by the host for its clients.
#pragma once

struct yPlayer;
struct yUnit;

enum class BuildingReturn { Abandon, Demolish };

// Marks the building pass removes (the building explodes and leaves rubble).
inline constexpr int kAbandonedMark = -5000;
inline constexpr int kDemolishedMark = -99999;

// Refunds (Buildtime - Buildtimer) x BuildCost x health / 4 to `p` and marks
// the building, posting the notice for a local human. Refused (0, nothing
// changes) for a record that is not `p`'s building, one with no health left
// (destroyed, or already marked: never refunded twice), and, to abandon,
// a finished building or a construction yard. A network client only posts
// the notice and asks the host, whose answer brings the credits.
int fReturnBuilding(yPlayer& p, yUnit& building, BuildingReturn how);
