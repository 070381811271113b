// Where things are on the lobby panel ("system\chatroom.bmp", 640 x 480,
// centred on the screen): click areas and drawing positions share these
// numbers so that a click acts only where its button is drawn. All are
// relative to the screen centre.
#pragma once
#include <array>

#include "world/world_state.h"

inline int fLobbyCentreX() { return static_cast<int>(gScreenWidth * 0.5); }
inline int fLobbyCentreY() { return static_cast<int>(gScreenHeight * 0.5); }

// Exclusive bounds.
struct LobbyArea {
  int x0, y0, x1, y1;
  constexpr bool contains(int x, int y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
  constexpr int midX() const { return (x0 + x1) / 2; }
  constexpr int midY() const { return (y0 + y1) / 2; }
};

inline constexpr LobbyArea kMapSizeBox{47, -229, 205, -207};
inline constexpr LobbyArea kVictoryBox{47, -196, 259, -174};
inline constexpr LobbyArea kUnitCapBox{44, -163, 90, -141};
inline constexpr LobbyArea kCreditsBox{73, -130, 143, -108};
inline constexpr LobbyArea kTechLevelBox{57, -98, 103, -76};
inline constexpr LobbyArea kStartUnitsBox{280, -128, 298, -110};
inline constexpr LobbyArea kDeepDesertBox{280, -98, 298, -80};
inline constexpr std::array<LobbyArea, 4> kHouseButtons{{
    {39, -25, 68, -3}, {72, -25, 101, -3}, {105, -25, 134, -3}, {138, -25, 167, -3}}};
// Red, green and blue, one above the other.
inline constexpr std::array<LobbyArea, 3> kColourBars{{
    {180, -27, 300, -19}, {180, -19, 300, -11}, {180, -11, 300, -3}}};
inline constexpr LobbyArea kLocalSwatch{180, 0, 300, 10};
// The small boxes at the right edge, 16 pixels square.
inline constexpr LobbyArea kRandomMapBox{296, 42, 312, 58};
inline constexpr LobbyArea kLoadMapBox{296, 62, 312, 78};
inline constexpr LobbyArea kMapMakerBox{296, 98, 312, 114};
inline constexpr LobbyArea kBackButton{209, 157, 315, 183};
inline constexpr LobbyArea kStartButton{209, 201, 315, 227};

// Slot rows: row k at this y; the emblem and the colour swatch of a row,
// relative to its y.
inline constexpr int fLobbySlotRowY(int row) { return 26 * row - 204; }
inline constexpr LobbyArea kSlotEmblem{-140, -10, -112, 10};
inline constexpr LobbyArea kSlotSwatch{-99, -10, -71, 10};
inline constexpr int kSlotNameX = -300;
inline constexpr int kSlotDifficultyX = -60;  // the first difficulty mark

// The message area: the top line and the distance between lines.
inline constexpr int kMessageX = -300, kMessageTopY = -6, kMessageLineStep = 24;
inline constexpr int kMessageRight = -25;  // a longer line is drawn narrower to stay inside
