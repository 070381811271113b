// The unit catalogue: class codes, the tables keyed by class code (names,
// prices, build times, information texts, flag offsets), the tech levels of
// the build menus, and building footprints.
#pragma once
