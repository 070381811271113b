// The two platforms: the desktop one (SDL2 window and events, GTK dialogs)
// and the headless one (memory screen, no dialogs, input only from scripts).
#include <SDL.h>

#include <string>

#include "platform/gtk_dialogs.h"
#include "platform/leave_signals.h"
#include "platform/platform.h"
#include "platform/sdl_screen.h"

// Sets up one of two platforms in the global gPlatform and drives it each frame.
// fStartDesktopPlatform initialises SDL and fills gPlatform with an SDL event source and a
// SystemUi built on SDL windows, SDL message boxes and GTK dialogs. fStartHeadlessPlatform fills
// it with an event source that does nothing and a SystemUi whose dialogs answer at once and whose
// screens live in memory. Each frame, fPollEvents drains events into gPlatform.input, turns a
// leave signal into a close request and updates audio. fStopPlatform releases the parts and shuts
// SDL down only for the desktop platform, the only one that started it.
Platform gPlatform;

namespace {

// Maps an SDL key to the game's key code. Letters become 'A'..'Z' and digits become '0'..'9', so
// SDLK_c gives 'A' + 2 = 'C'. F1..F12 become a run from kKeyF1. Keypad 1..9 become 97..105, with
// keypad 0 just below at 96. Minus and equals share their codes with keypad minus and plus. Left
// and right modifiers collapse to one code each, and any other key yields 0.
int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kKeyShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kKeyControl;
    case SDLK_LALT: case SDLK_RALT: return kKeyAlt;
    case SDLK_PAUSE: return kKeyPause;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_END: return kKeyEnd;
    case SDLK_HOME: return kKeyHome;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_INSERT: return kKeyInsert;
    case SDLK_DELETE: return kKeyDelete;
    case SDLK_KP_0: return 96;
    case SDLK_MINUS: case SDLK_KP_MINUS: return 189;
    case SDLK_EQUALS: case SDLK_KP_PLUS: return 187;
    default: return 0;
  }
}

// Buttons other than left, right and middle yield 0.
int mouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    default: return 0;
  }
}

// Decodes UTF-8 text input into code points; malformed bytes are skipped.
void typeUtf8(InputState& input, const char* text) {
  // Bytes are read as unsigned so the comparisons with 0x80 and the masks below do not depend on
  // the signedness of char.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    int code = 0, extra = 0;
    // The lead byte sets how many continuation bytes follow and keeps only its payload bits: 0xC3
    // gives code 0x03 with one extra byte. A stray continuation byte or an invalid lead byte is
    // stepped over alone.
    if (*p < 0x80) code = *p;
    else if ((*p & 0xE0) == 0xC0) code = *p & 0x1F, extra = 1;
    else if ((*p & 0xF0) == 0xE0) code = *p & 0x0F, extra = 2;
    else if ((*p & 0xF8) == 0xF0) code = *p & 0x07, extra = 3;
    else { ++p; continue; }
    ++p;
    bool ok = true;
    // Each continuation byte adds six bits, so 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (int i = 0; i < extra; ++i, ++p) {
      // A byte that is not a continuation ends the sequence without being consumed, so it is read
      // again as a new lead byte. The terminating NUL also fails this test, so a sequence cut off
      // at the end stops there.
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      code = (code << 6) | (*p & 0x3F);
    }
    // Only complete sequences reach the typed-character queue.
    if (ok) input.typeChar(code);
  }
}

// Keeps the focus and pointer-inside flags of InputState in step with the window; other window
// events are ignored.
void windowEvent(InputState& input, Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: input.setWindowFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: input.setWindowFocused(false); break;
    case SDL_WINDOWEVENT_ENTER: input.setPointerInWindow(true); break;
    case SDL_WINDOWEVENT_LEAVE: input.setPointerInWindow(false); break;
    default: break;
  }
}

class SdlEvents final : public EventSource {
 public:
  void pump(InputState& input) override {
    SDL_Event e;
    // Drains every pending event on each call, so one pump per frame keeps input current.
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: input.requestClose(); break;
        case SDL_KEYDOWN: {
          int key = virtualKey(e.key.keysym.sym);
          // Auto-repeat does not count as a new press, but the control-code step below runs on
          // every repeat, so holding Backspace keeps deleting.
          if (!e.key.repeat) input.pressKey(key);
          // Editing keys reach the typed-character queue as control codes.
          if (key == kKeyEnter || key == kKeyBackspace || key == kKeyEscape || key == kKeyTab) input.typeChar(key);
          break;
        }
        case SDL_KEYUP: input.releaseKey(virtualKey(e.key.keysym.sym)); break;
        // Printable characters arrive here, apart from key events, and only while SDL text input
        // is on, which DesktopUi::openScreen enables.
        case SDL_TEXTINPUT: typeUtf8(input, e.text.text); break;
        case SDL_MOUSEMOTION: input.moveMouse(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: input.pressMouse(mouseButton(e.button.button)); break;
        case SDL_MOUSEBUTTONUP: input.releaseMouse(mouseButton(e.button.button)); break;
        case SDL_MOUSEWHEEL: input.scrollWheel(e.wheel.y); break;
        case SDL_WINDOWEVENT: windowEvent(input, e.window.event); break;
        default: break;
      }
    }
  }
};

// Events of the headless game come only from scripts, which push them
// straight into the input state.
class NoEvents final : public EventSource {
 public:
  void pump(InputState&) override {}
};

// SystemUi for a real desktop: modes of display 0, SDL message boxes, GTK configurator and save
// dialog, and SDL windows.
class DesktopUi final : public SystemUi {
 public:
  std::vector<DisplayMode> displayModes() override {
    std::vector<DisplayMode> modes;
    // A negative count on error leaves the list empty, and modes that SDL fails to report are
    // skipped.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) == 0)
        modes.push_back({m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate});
    }
    return modes;
  }
  DisplayMode desktopMode() override {
    SDL_DisplayMode m;
    // If the desktop mode cannot be read, this fixed 800x600, 32-bit, 60 Hz mode stands in.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {800, 600, 32, 60};
    return {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
  }
  ConfiguratorResult runConfigurator(const ConfiguratorForm& form) override { return fRunGtkConfigurator(form); }
  bool askYesNo(const std::string& title, const std::string& text) override {
    // Escape picks No (id 0) and Return picks Yes (id 1); SDL_ShowMessageBox stores the chosen id
    // in pressed.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return true;  // no box can show: carry on
    return pressed == 1;
  }
  void openWebPage(const std::string& url) override { SDL_OpenURL(url.c_str()); }
  void showSystemPointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
  std::string chooseSaveFile(const std::string& title) override { return fGtkChooseSaveFile(title); }
  std::unique_ptr<Screen> openScreen(const std::string& title, int width, int height, bool fullscreen) override {
    if (width < 1 || height < 1) return nullptr;
    Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return nullptr;
    // Fullscreen needs a mode of exactly the asked width and height. The closest mode SDL finds to
    // it at 60 Hz is used, and if that differs in size or cannot be set, the window is destroyed
    // and null is returned.
    if (fullscreen) {
      SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 60, nullptr}, closest;
      if (!SDL_GetClosestDisplayMode(0, &wanted, &closest) || closest.w != width || closest.h != height ||
          SDL_SetWindowDisplayMode(window, &closest) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
      }
    }
    // Turns on SDL_TEXTINPUT events, which SdlEvents feeds through typeUtf8.
    SDL_StartTextInput();
    // From here the window belongs to the screen, and fCreateWindowScreen destroys it if no
    // renderer can be made.
    return fCreateWindowScreen(window, width, height);
  }
};

// SystemUi with no display and no person: it reports no modes and a fixed 1920x1080 desktop, its
// configurator starts at once with the form's fullscreen choice, it opens no pages and chooses no
// files, and its screens live in memory.
class HeadlessUi final : public SystemUi {
 public:
  std::vector<DisplayMode> displayModes() override { return {}; }
  DisplayMode desktopMode() override { return {1920, 1080, 32, 60}; }
  ConfiguratorResult runConfigurator(const ConfiguratorForm& form) override {
    ConfiguratorResult result;
    // Every other field of the result keeps its default.
    result.started = true;
    result.fullscreen = form.fullscreen;
    return result;
  }
  // Nobody can answer: take the answer that keeps the game running.
  bool askYesNo(const std::string&, const std::string&) override { return true; }
  void openWebPage(const std::string&) override {}
  std::string chooseSaveFile(const std::string&) override { return {}; }
  std::unique_ptr<Screen> openScreen(const std::string&, int width, int height, bool) override {
    // Sizes outside 1..16384 by 1..32768 are refused before any memory is allocated.
    if (width < 1 || height < 1 || width > 16384 || height > 32768) return nullptr;
    return fCreateMemoryScreen(width, height);
  }
};

}  // namespace

// Returns false when SDL cannot start or has no visible video driver, having shut SDL down again
// in the second case; otherwise gPlatform holds the desktop parts. No screen or audio is made
// here.
bool fStartDesktopPlatform() {
  // The game's own handlers turn SIGINT and SIGTERM into a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  // Without a display SDL falls back to drivers that show nothing; a player
  // would face an invisible game, so that counts as no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") {
    SDL_Quit();
    return false;
  }
  gPlatform.headless = false;
  gPlatform.clock = std::make_unique<SystemClock>();
  gPlatform.ui = std::make_unique<DesktopUi>();
  gPlatform.events = std::make_unique<SdlEvents>();
  return true;
}

// No SDL_Init here: the memory screen made later by HeadlessUi::openScreen uses SDL's software
// renderer on a plain surface.
void fStartHeadlessPlatform() {
  gPlatform.headless = true;
  gPlatform.clock = std::make_unique<SystemClock>();
  gPlatform.ui = std::make_unique<HeadlessUi>();
  gPlatform.events = std::make_unique<NoEvents>();
}

// Audio and screen go first, while SDL is still up, because the screen owns the renderer and the
// window; the clock and input are left in place.
void fStopPlatform() {
  gPlatform.audio.reset();
  gPlatform.screen.reset();
  gPlatform.events.reset();
  gPlatform.ui.reset();
  // SDL_Quit only for the desktop platform, which alone called SDL_Init.
  if (!gPlatform.headless) SDL_Quit();
}

void fPollEvents() {
  if (gPlatform.events) gPlatform.events->pump(gPlatform.input);
  // Checked after the pump, so a signal turns into a close request in the same frame's input.
  if (fLeaveSignalled()) gPlatform.input.requestClose();
  if (gPlatform.audio) gPlatform.audio->update();  // once a frame, in menus and games alike
}
