// A plain-text picture of the world for end-to-end tests (--dump-units):
// the camera, one line per side, the icons of the build menu the local
// player has open, one line per production order, then one line per unit.
#pragma once
#include <cstdio>

//   camera <x> <y> <zoom> <view origin x> <view origin y>
//   side <ID> <credits> <power made> <power drain> <production orders>
//   icon <item code> <screen x> <screen y>
//   queue <owner> <item code> <destination x> <destination y> <production steps left>
//   unit <ID> <owner> <class code> <x> <y> <cell x> <cell y> <selected 0|1> <order> <build timer>
void fDumpUnits(std::FILE* out);
