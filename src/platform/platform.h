// The one door from the game to the system: the parts below are filled by
// either the desktop platform (SDL2 window, GTK dialogs) or the headless one
// (memory screen, scripted input, no dialogs), chosen once at start-up.
#pragma once
#include <memory>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system_ui.h"

struct Platform {
  bool headless = false;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<SystemUi> ui;
  std::unique_ptr<EventSource> events;
  std::unique_ptr<Screen> screen;  // null until the game opens it
  std::unique_ptr<Audio> audio;    // null while silent: no device, or sound and music off
  InputState input;
};

extern Platform gPlatform;

// Fill gPlatform. The desktop platform returns false when SDL cannot start.
bool fStartDesktopPlatform();
void fStartHeadlessPlatform();
void fStopPlatform();
// Reads window-system events into gPlatform.input (a leaving signal
// becomes the close request) and keeps the music streams fed; called once
// a frame.
void fPollEvents();
