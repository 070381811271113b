// Keyboard and mouse as the game asks for them: hits since the last query,
// keys held, a typed-character queue, pointer and wheel. Fed by an event
// source (the window system, or a script in the headless game).
#pragma once
#include <array>
#include <deque>

// Key codes follow the common virtual-key numbering (letters are their
// capital ASCII codes, digits their ASCII codes).
enum Key : int {
  kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyShift = 16, kKeyControl = 17, kKeyAlt = 18,
  kKeyPause = 19, kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34,
  kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
  kKeyInsert = 45, kKeyDelete = 46, kKey0 = 48, kKeyA = 65, kKeyX = 88, kKeyZ = 90,
  kKeyPad0 = 96, kKeyF1 = 112, kKeyF12 = 123, kKeyPlus = 187, kKeyMinus = 189, kKeyCount = 256
};
enum MouseButton : int { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 3, kMouseButtonCount = 4 };

class InputState {
 public:
  // Queries, as the game makes them.
  int keyHits(int key);  // presses since the last call for this key
  bool keyDown(int key) const;
  int getChar();  // next typed character, 0 when none
  int mouseX() const { return mMouseX; }
  int mouseY() const { return mMouseY; }
  int mouseHits(int button);
  bool mouseDown(int button) const;
  int mouseWheel() const { return mWheel; }  // accumulated wheel position
  void flushKeys();  // presses and typed characters; held keys stay down
  void flushMouse();
  bool closeRequested() const { return mCloseRequested; }
  // Whether the window has the keyboard focus and the pointer is over it;
  // both hold until the event source says otherwise.
  bool windowFocused() const { return mFocused; }
  bool pointerInWindow() const { return mPointerInside; }

  // Events, as the event source reports them.
  void pressKey(int key);
  void releaseKey(int key);
  void typeChar(int codepoint);
  void moveMouse(int x, int y);
  void pressMouse(int button);
  void releaseMouse(int button);
  void scrollWheel(int steps);
  void requestClose() { mCloseRequested = true; }
  void setWindowFocused(bool focused) { mFocused = focused; }
  void setPointerInWindow(bool inside) { mPointerInside = inside; }

 private:
  static bool validKey(int key) { return key > 0 && key < kKeyCount; }
  static bool validButton(int b) { return b > 0 && b < kMouseButtonCount; }
  std::array<int, kKeyCount> mKeyHits{};
  std::array<bool, kKeyCount> mKeyDown{};
  std::array<int, kMouseButtonCount> mMouseHits{};
  std::array<bool, kMouseButtonCount> mMouseDown{};
  std::deque<int> mChars;
  int mMouseX = 0, mMouseY = 0, mWheel = 0;
  bool mCloseRequested = false;
  bool mFocused = true, mPointerInside = true;
};

// Delivers pending events into the input state; called once per frame and
// while waiting in the menu screens.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual void pump(InputState& input) = 0;
};
