// The SDL2 renderer behind Screen, used for the desktop window and, with
// SDL's software renderer on a memory surface, for the headless game.
#pragma once
#include <memory>

#include "platform/graphics.h"

struct SDL_Window;

// Takes ownership of the window. Null when no renderer can be made.
std::unique_ptr<Screen> fCreateWindowScreen(SDL_Window* window, int width, int height);
std::unique_ptr<Screen> fCreateMemoryScreen(int width, int height);
