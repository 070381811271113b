// The main menu shown after start-up and after every game: the title
// sliding in, four entries (skirmish, network game, options, exit), the
// version lines and the menu's own pointer; and the options screen behind
// the third entry.
#pragma once

class InputState;
class Screen;

// Results of the menu's entries.
enum MenuChoice : int { kMenuStay = 0, kMenuNetwork = 2, kMenuOptions = 3, kMenuSkirmish = 4, kMenuExit = 5 };

// The menu's state between frames: the intro counter (200 on entry, the
// title slides in until it reaches 0) and the chosen result.
struct MainMenu {
  int intro = 200;
  int choice = kMenuStay;
  bool armed = true;  // the left button has been up since the menu showed
};

// One frame of the menu's input: Escape, Space or a click ends the intro;
// holding the left button over an entry chooses it.
void fMainMenuInput(MainMenu& menu, InputState& input);
// The entry under a point (its result), or kMenuStay.
int fMenuEntryAt(int x, int y);
void fDrawMainMenu(const MainMenu& menu, Screen& s, int pointerX, int pointerY);

// Shows the menu until an entry starts a game and returns its mode
// (kMenuSkirmish, kMenuNetwork); the exit entry, Ctrl+X and closing the
// window call `quit`. The options entry runs the options screen and comes
// back; `saveSettings` is called when it closes.
int fMainMenu(int currentNetMode, void (*quit)());

// The options screen: one frame of input (true once it closes), and its
// drawing. The name is kept to what the lobby can show (kMaxNameLength).
bool fOptionsInput(InputState& input);
void fDrawOptions(Screen& s, int pointerX, int pointerY);
