// The lobby's frame loop, paced by the clock like the menu's.
#include "interface/lobby.h"
#include "interface/screen_frames.h"
#include "platform/platform.h"

// Stays in the loop until the lobby's own input or countdown sets lobby.exit away from Stay; a
// missed frame, Ctrl+X and a window close all go through quit.
LobbyExit fRunLobby(Lobby& lobby, void (*quit)()) {
  Screen* s = gPlatform.screen.get();
  InputState& input = gPlatform.input;
  FrameTimer pace(*gPlatform.clock, kScreenFramesPerSecond);
  input.flushKeys();
  input.flushMouse();
  // Set true only when both mouse buttons are up on entry, so a button still held from the screen
  // before starts the lobby with colourArmed false.
  lobby.colourArmed = !input.mouseDown(kMouseLeft) && !input.mouseDown(kMouseRight);
  if (s) {
    s->setColor(255, 255, 255);
    s->setRotation(0);
    s->setScale(1, 1);
  }
  gPlatform.ui->showSystemPointer(false);
  while (lobby.exit == LobbyExit::Stay) {
    if (!fNextScreenFrame(pace)) quit();
    ++lobby.frame;
    fPollEvents();
    fLobbyFollowSlots(lobby);
    if (input.keyDown(kKeyControl) && input.keyDown(kKeyX)) quit();
    fLobbyInput(lobby, input);
    fLobbyCountdownStep(lobby);
    if (s) {
      s->clear();
      fDrawLobby(lobby, *s, input.mouseX(), input.mouseY());
      s->flip();
    }
    if (input.closeRequested()) quit();
  }
  // The system pointer comes back and queued keys and presses are flushed, so the next screen
  // starts with none left over.
  gPlatform.ui->showSystemPointer(true);
  input.flushKeys();
  input.flushMouse();
  return lobby.exit;
}
