// Every page the sidebar shows, for the tests that check what it draws: the
// statistics page with short lines and with long ones under six-digit
// credits, the spending page, each building's panel with its menu, an
// item chosen at each kind of menu, a group, and the advisor's tips with
// long notices above. Each case sets itself up for the local player on an
// empty world and lists the buttons and switches its page shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "interface/sidebar_areas.h"

struct yPlayer;

struct SidebarCase {
  std::string name;
  std::function<void(yPlayer& me)> setUp;
  std::vector<SidebarButton> controls;
};

// Made for the screen size in force (the order buttons are counted from it).
std::vector<SidebarCase> fSidebarCases();
