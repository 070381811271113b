// The placeholder main menu: Enter starts a skirmish, Escape leaves.
#include "interface/main_menu.h"

#include "platform/platform.h"
#include "world/view.h"
#include "world/world_state.h"

int fMainMenu(int currentNetMode, void (*quit)()) {
  Screen* s = gPlatform.screen.get();
  Clock& clock = *gPlatform.clock;
  FrameTimer timer(clock, 30);
  gPlatform.input.flushKeys();
  for (;;) {
    timer.wait();
    fPollEvents();
    InputState& input = gPlatform.input;
    if (input.closeRequested() || input.keyHits(kKeyEscape)) quit();
    if (input.keyHits(kKeyEnter)) return 4;
    if (s) {
      s->clear();
      fViewTransform(0);
      fText("Orrun 2: KWM", gScreenWidth * 0.5f - 48, gScreenHeight * 0.5f - 40, 1);
      fText("Enter: skirmish    Escape: leave", gScreenWidth * 0.5f - 128, gScreenHeight * 0.5f, 1);
      s->flip();
    }
    (void)currentNetMode;
  }
}
